/*
 * Runs the two ends of a chapter's play. On entry it makes sure the play has a start date; at the
 * end it settles the ending, starts the next wait, posts the records when the web API is in use,
 * and goes to the hub. The local saves come first and the server steps run one after another, each
 * only if the one before succeeded.
 */
#include "game/story/InGameController.h"

#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/story/StoryEndSync.h"
#include "game/story/TimerManager.h"
#include "game/system/Indicator.h"
#include "game/system/SystemController.h"

namespace game {

namespace {

template <typename Manager>
Manager* Find() {
    return Manager::exists() ? Manager::instance() : nullptr;
}

// A missing WebAPIManager counts as not using the API, so CoEndScenario then goes straight to the
// hub.
bool IsUseAPI() {
    WebAPIManager* api = Find<WebAPIManager>();
    return api && api->isUseAPI();
}

}  // namespace

void InGameController::OnSystemReady() {
    StorySceneController::OnSystemReady();
    // Entered without the hub's story button (right after the download, after a story reset):
    // the chapter starts now.
    if (TimerManager* timer = Find<TimerManager>()) timer->EnsureStartOfThisPlay();
}

engine::Routine InGameController::CoEndScenario() {
    BeginEnd();
    UserDataManager* store = Find<UserDataManager>();
    if (store) store->UpdateEnding();
    if (TimerManager* timer = Find<TimerManager>()) {
        timer->EnsureStartOfThisPlay();
        timer->SaveDateOfStartIntervalTime();
    }
    if (!IsUseAPI()) {
        GotoOutGame();
        co_return;
    }
    // Read once before the posts, so that both later choices, posting the start date and the kind
    // of play to sync, rest on the same answer.
    const bool isAfterStory = store && store->IsAfterEpilogue();
    bool succeeded = false;
    // Each step reports through `succeeded`; after a failure this routine ends without calling
    // GotoOutGame.
    co_await StoryEndSync::CoPostStoryRecords(succeeded);
    if (!succeeded) co_return;
    if (Indicator* indicator = Find<Indicator>()) indicator->Disp();
    if (!isAfterStory) {
        co_await StoryEndSync::CoPostStartDate(succeeded);
        if (!succeeded) co_return;
    }
    co_await StoryEndSync::CoSyncElements(
        isAfterStory ? StoryEndSync::Play::AfterStory : StoryEndSync::Play::Chapter, succeeded);
    if (!succeeded) co_return;
    GotoOutGame();
}

void InGameController::GotoOutGame() {
    if (Indicator* indicator = Find<Indicator>()) indicator->Hide();
    if (UserDataManager* store = Find<UserDataManager>()) {
        // The label must be set back before the flag is cleared below, because the flag is what
        // tells an after-story from a chapter.
        if (store->IsAfterEpilogue()) {
            store->SetStartStoryLabel(store->storyData().nextStoryLabel, false);
        }
        store->SetIsAfterEpilogue(false);
    }
    if (SystemController* system = Find<SystemController>()) {
        system->GotoOutGame(system->CoUnloadCurrentScene());
    }
}

}  // namespace game
