/*
 * Runs the prologue's end: local saves first, then the server posts, then the content download.
 * With no API in use the posts are skipped; a failed post ends the routine before the download.
 */
#include "game/story/PrologueController.h"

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

}  // namespace

// The base runs first, so the label set here is the one that stands.
void PrologueController::OnSystemReady() {
    StorySceneController::OnSystemReady();
    SetStartScenarioLabel(m_defaultStoryLabel);
}

engine::Routine PrologueController::CoEndScenario() {
    BeginEnd();
    // The mark is set before the posts, so the Story record sent to the server carries it.
    if (UserDataManager* store = Find<UserDataManager>()) {
        store->storyData().isCheckedPrologue = true;
        store->Save(SaveDataType::Story);
    }
    if (TimerManager* timer = Find<TimerManager>()) timer->SaveDateOfStartIntervalTime();
    WebAPIManager* api = Find<WebAPIManager>();
    if (!api || !api->isUseAPI()) {
        GotoAssetBundleDownload();
        co_return;
    }
    bool succeeded = false;
    co_await StoryEndSync::CoPostStoryRecords(succeeded);
    if (!succeeded) co_return;
    if (Indicator* indicator = Find<Indicator>()) indicator->Disp();
    co_await StoryEndSync::CoSyncElements(StoryEndSync::Play::Prologue, succeeded);
    if (!succeeded) co_return;
    GotoAssetBundleDownload();
}

// Reached with and without the server steps, so the indicator is hidden here for both.
void PrologueController::GotoAssetBundleDownload() {
    if (Indicator* indicator = Find<Indicator>()) indicator->Hide();
    if (SystemController* system = Find<SystemController>()) {
        system->GotoAseetBundleDownload(system->CoUnloadCurrentScene());
    }
}

}  // namespace game
