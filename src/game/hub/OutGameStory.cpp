// The hub's ways out: the next chapter behind its wait gates, the dialogs that lead to the item
// or shop page instead, the story reset, the after-story, the photo mode and the scene changes.
#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "game/External/TextTableManager.h"
#include "game/system/Fade.h"
#include "game/system/SceneController.h"
#include "game/system/SystemController.h"
#include "game/hub/FavorabilityRatingController.h"
#include "game/hub/OutGameController.h"
#include "game/hub/PartController.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/story/IntervalTimeController.h"
#include "game/story/TimerManager.h"
#include "game/tables/ItemDataManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOkCancel.h"

namespace game {
namespace {

using CharaId = AppDefine::CharaId;

std::string Text(const char* key) {
    if (!External::TextTableManager::exists()) return {};
    return External::TextTableManager::instance()->GetTextOrEmpty(key);
}

// Without a WebAPIManager the answer is no, and CoStoryStart then relies on the local wait alone.
bool IsUseAPI() { return WebAPIManager::instance() && WebAPIManager::instance()->isUseAPI(); }

// An OK/Cancel question; OK runs `ok`, Cancel only closes it.
void AskOkCancel(const char* titleKey, const char* messageKey, std::function<void()> ok) {
    Dialog* dialogs = Dialog::instance();
    auto* dialog = dialogs ? dynamic_cast<DialogOkCancel*>(dialogs->OpenDialog(Dialog::Type::OkCancel))
                           : nullptr;
    if (!dialog) return;
    dialog->SetText({Text(titleKey), Text(messageKey)});
    dialog->SetAction(std::move(ok), {});
}

// The outcome of the server's gate, kept outside the routine that waits for it.
struct ServerGate {
    bool done = false;
    TimerManager::ServerElapsed elapsed;
};

TimerManager::ServerElapsedCallback KeepGate(const std::shared_ptr<ServerGate>& gate) {
    // The callback shares ownership of the gate, so an answer that arrives after the waiting
    // routine was destroyed still has somewhere to go.
    return [gate](const TimerManager::ServerElapsed& elapsed) {
        gate->elapsed = elapsed;
        gate->done = true;
    };
}

bool IsSceneRegistered(SceneId id) {
    const engine::SceneManager* scenes = engine::SceneManager::current();
    return scenes && scenes->IsRegistered(SceneName(id));
}

// Loads `id` and unloads the hub. Runs on the system scene, so that it goes on after the hub's
// objects are gone.
engine::Routine CoSwitchScene(SceneId id) {
    SceneController& scenes = SceneController::instance();
    co_await scenes.Load(id);
    co_await engine::Until([id] { return SceneController::instance().IsExist(id); });
    // The hub goes only once the new scene exists, so that there is no moment with neither of them
    // loaded.
    SceneController::instance().Unload(SceneId::OutGame);
    co_await engine::Until(
        [] { return !SceneController::instance().IsExist(SceneId::OutGame); });
}

}  // namespace

// A non-zero m_action may belong to a routine that has already ended, so the handle is also
// checked for running.
bool OutGameController::isBusy() const { return m_action != 0 && isRoutineRunning(m_action); }

void OutGameController::OnClickStoryStart() {
    if (isBusy()) return;
    UserDataManager* store = UserDataManager::instance();
    base::Log::Info("Story Start : " + (store ? store->startStoryLabel() : std::string()));
    m_action = StartRoutine(CoStoryStart());
}

engine::Routine OutGameController::CoStoryStart() {
    UserDataManager* store = UserDataManager::instance();
    TimerManager* timer = TimerManager::instance();
    if (!store || !timer) co_return;
    // The local wait comes first: it needs no network, and an unfinished one ends the start before
    // the server is asked. The timer's own value is used only without a controller; 0.9 is cut to
    // 0 and passes.
    const int remain = m_intervalTimeController ? m_intervalTimeController->time()
                                                : static_cast<int>(timer->intervalTime());
    if (remain >= 1) {
        OpenDialogOfIntervalTime();
        base::Log::Info("Remain IntervalTime! : " + std::to_string(remain));
        co_return;
    }
    if (IsUseAPI()) {
        auto gate = std::make_shared<ServerGate>();
        TimerManager::ServerElapsedCallback keep = KeepGate(gate);
        co_await timer->CoGetServerElapsed(std::move(keep));
        // An unanswered check is not a pass: the error goes to the common network failure handler
        // and the chapter does not start.
        if (!gate->elapsed.success) {
            base::Log::Warning("Story Start : the server's elapsed time is unknown (" +
                                 std::to_string(gate->elapsed.error) + ")");
            WebAPIManager::OnNetworkFailedCommon(gate->elapsed.error, "");
            co_return;
        }
        const ElementManager* elements = ElementManager::instance();
        const int serverInterval =
            elements ? elements->GetElementCount(UserDataManager::ElementKeyTimeDataIntervalTime)
                     : 0;
        // A start date ahead of the server's clock counts as just now.
        const std::int64_t elapsed = std::max<std::int64_t>(0, gate->elapsed.elapsedMilliseconds);
        // With an interval of 1000, an elapsed 400 leaves 600 and the start is refused; an elapsed
        // 1000 passes. An elapsed -50 was raised to 0 above, so what is left cannot exceed the
        // interval. Without an ElementManager the interval is 0 and the gate is open.
        if (elapsed < serverInterval) {
            const std::int64_t left =
                std::min<std::int64_t>(serverInterval - elapsed, MaxIntervalTime);
            base::Log::Info("Remain IntervalTime on the server! : " + std::to_string(left));
            // The server's remainder replaces the local one in the timer, its saved data and the
            // hub's countdown, so that the local wait agrees with the server from now on.
            timer->SetIntervalTime(static_cast<double>(left));
            timer->SaveTimeData(-1);
            if (m_intervalTimeController) m_intervalTimeController->SetTime(static_cast<int>(left));
            OpenDialogOfIntervalTime();
            co_return;
        }
    }
    // Reached only after the gates, so a refused start leaves a finished story as it was. The
    // reset has to precede CoBeginChapter, which reads the next label from the story data.
    if (store->storyData().isAfterCheckedEnding) store->InitStoryData(false);
    co_await CoBeginChapter();
}

// Makes no wait check of its own: CoStoryStart does that before awaiting it, while the reset
// dialog starts it directly. The scene change cannot begin until CoStartIntervalTime has finished.
engine::Routine OutGameController::CoBeginChapter() {
    if (TimerManager* timer = TimerManager::instance()) co_await timer->CoStartIntervalTime();
    StopBgm();
    if (UserDataManager* store = UserDataManager::instance()) {
        // Taken as a copy, because the store is changed while the label is still needed for the
        // log. An empty one leaves the start label as it is.
        const std::string next = store->storyData().nextStoryLabel;
        if (!next.empty()) {
            store->SetStartStoryLabel(next, false);
            base::Log::Info("SetStartStoryLabel = " + next);
        }
    }
    co_await CoChangeScene(SceneId::InGame);
}

// ---- Dialogs ----

void OutGameController::OpenDialogOfIntervalTime() {
    UserDataManager* store = UserDataManager::instance();
    const ItemDataManager* items = ItemDataManager::instance();
    bool ownsTimeItem = false;
    // Without the store or the item table nothing counts as owned, and the shop page is offered.
    // An entry with num 0 does not count either: it takes at least one item of the Time type.
    if (store && items) {
        for (const auto& row : items->itemDataList()) {
            if (row.type != ItemDataManager::ItemType::Time) continue;
            for (const auto& entry : store->itemData().list) {
                if (entry.itemId == row.id && entry.num > 0) ownsTimeItem = true;
            }
        }
    }
    if (ownsTimeItem) {
        OpenConfilmDialogOfGoToItemPage();
    } else {
        OpenConfilmDialogOfGoToShopPage();
    }
}

void OutGameController::OpenConfilmDialogOfGoToItemPage() {
    // OK only switches the toggle on. The lambda holds a plain `this`, so the controller has to be
    // alive when OK is pressed.
    AskOkCancel("Common-GotoItemPageTitle", "Common-GotoItemPageMessage", [this] {
        if (m_itemToggle) m_itemToggle->SetIsOn(true);
    });
}

void OutGameController::OpenConfilmDialogOfGoToShopPage() {
    AskOkCancel("Common-GotoShopPageTitle", "Common-GotoShopPageMessage", [this] {
        if (m_shopToggle) m_shopToggle->SetIsOn(true);
    });
}

void OutGameController::OpenConfilmDialogOfResetStory() {
    AskOkCancel("Common-ResetStoryTitle", "Common-ResetStoryMessage", [this] {
        // Checked when OK is pressed and not when the dialog opens, since a routine may have
        // started in between.
        if (isBusy()) return;
        if (UserDataManager* store = UserDataManager::instance()) store->InitStoryData(false);
        // The same start as the story button, so that the chapter's start date is recorded.
        m_action = StartRoutine(CoBeginChapter());
    });
}

// ---- After-story and photo mode ----

void OutGameController::OnCallAfterStoryStart(CharaId charaId) {
    const int id = static_cast<int>(charaId);
    // The range check also guards the index into `names` below, whose order has to match the
    // CharaId values. For the value 2 the label becomes "Rudizu" followed by the after-story
    // suffix.
    if (id < static_cast<int>(CharaId::Diruvo) || id > static_cast<int>(CharaId::Zaz)) {
        base::Log::Warning("AfterStory Start : no character " + std::to_string(id));
        return;
    }
    if (isBusy()) return;
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    const char* names[] = {"None", "Diruvo", "Rudizu", "Zaz"};
    base::Log::Info(std::string("AfterStory Start : ") + names[id]);
    StopBgm();
    // The label is set directly and CoBeginChapter is bypassed, so an after-story neither starts a
    // new wait nor takes over the next story label.
    store->SetStartStoryLabel(std::string(names[id]) + AppDefine::SuffixAfterStoryLabel, false);
    store->SetIsAfterEpilogue(true);
    StartSceneChange(SceneId::InGame);
}

void OutGameController::OnClickStartCamera() {
    if (isBusy()) return;
    base::Log::Info("Camera Start");
    StopBgm();
    StartSceneChange(SceneId::PhotoShoot);
}

// ---- Scene changes ----

void OutGameController::StartSceneChange(SceneId id) { m_action = StartRoutine(CoChangeScene(id)); }

engine::Routine OutGameController::CoChangeScene(SceneId id) {
    // Checked before the fade, so that an unknown scene does not leave the player behind a
    // faded-out screen.
    if (!IsSceneRegistered(id)) {
        base::Log::Error("OutGame: no scene " + std::string(SceneName(id)) + " to go to");
        co_return;
    }
    RequestSceneChangeFadeOut();
    // One frame passes before isRunning is polled, so that a fade which raises the flag only on
    // its next update is not taken for one that has ended.
    co_await engine::NextFrame();
    co_await engine::While([] { return Fade::exists() && Fade::instance()->isRunning; });
    UnloadCharacterImage();
    // From here on the system scene carries the change: the hub is unloaded on its way.
    if (SystemController* system = SystemController::instance()) {
        system->StartRoutine(CoSwitchScene(id));
    }
}

void OutGameController::SetStoryNum() {
    UserDataManager* store = UserDataManager::instance();
    if (!store || !m_partController) return;
    m_partController->SetPart(store->storyData().charaId);
    m_partController->SetStoryNum(store->storyData().progress);
}

void OutGameController::SetFavorabilityRating() {
    UserDataManager* store = UserDataManager::instance();
    if (!store || !m_favorabilityRatingController) return;
    m_favorabilityRatingController->SetFavorabilityRating(store->storyData().favorability);
}

}  // namespace game
