/*
 * Turns the web layer's requests for user feedback into the busy indicator and the shared Ok
 * dialog. ShowRetry and ShowRefusal each pick texts and an action, then both go through
 * OpenTouchable, which lifts the touch block until the button is pressed. Without a dialog they
 * return early, so neither the action runs nor the block is touched.
 */
#include "game/ui/NetworkDialogs.h"

#include <string>

#include "engine/core/Application.h"
#include "game/External/TextTableManager.h"
#include "game/define/GameErrorCode.h"
#include "game/define/SceneId.h"
#include "game/net/WebAPIManager.h"
#include "game/system/BlockRaycastMask.h"
#include "game/system/Indicator.h"
#include "game/system/SceneController.h"
#include "game/system/SystemController.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogBase.h"

namespace game {
namespace {

// A missing text table gives an empty string, so a dialog can still open without its words.
std::string Text(const std::string& key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

// Initializes the shared dialog on each request, before the caller sets its text and action. Null
// when there is no dialog manager or no Ok dialog.
DialogBase* OkDialog() {
    Dialog* dialogs = Dialog::instance();
    DialogBase* dialog = dialogs ? dialogs->GetDialogData(Dialog::Type::Ok) : nullptr;
    if (dialog) dialog->Initialize();
    return dialog;
}

}  // namespace

void NetworkDialogs::Awake() {
    if (WebAPIManager::exists()) WebAPIManager::instance()->SetNetworkUI(this);
}

void NetworkDialogs::OnDestroy() {
    // Withdraws only its own registration, so another instance that registered later stays in
    // place.
    if (WebAPIManager::exists() && WebAPIManager::instance()->networkUI() == this) {
        WebAPIManager::instance()->SetNetworkUI(nullptr);
    }
}

void NetworkDialogs::ShowBusy() {
    if (Indicator::exists()) Indicator::instance()->Disp();
}

void NetworkDialogs::HideBusy() {
    if (Indicator::exists()) Indicator::instance()->Hide();
}

void NetworkDialogs::ShowRetry(RetryReason reason, std::function<void()> onRetry,
                               std::function<void()> /*onGiveUp*/) {
    DialogBase* dialog = OkDialog();
    if (!dialog) return;
    const char* messageKey = reason == RetryReason::Untrusted ? "Network-UntrustedDialogMessage"
                             : engine::Application::isDesktop()
                                 ? "Network-RetryDialogMessageDesktop"
                                 : "Network-RetryDialogMessage";
    dialog->SetText({Text("Network-RetryDialogTitle"), Text(messageKey)});
    OpenTouchable(*dialog, std::move(onRetry));
}

void NetworkDialogs::ShowRefusal(int errorCode, RoutineFactory coUnloadScene) {
    std::string titleKey = "Network-CommonErrorDialogTitle";
    std::string messageKey = "Network-CommonErrorDialogMessage";
    const std::string& current = SceneController::instance().currentSceneName();
    // With no current scene, or still in Boot, there is nothing to go back from, so the button
    // just closes the matter.
    bool gotoTitle = !current.empty() && current != SceneName(SceneId::Boot);
    const auto code = static_cast<ErrorCode::Code>(errorCode);
    // Tested before the return type, so a maintenance code keeps its own texts and its way to the
    // title even if its type is Pass.
    if (code == ErrorCode::Code::MaintenanceInProgress ||
        code == ErrorCode::Code::MaintenanceNotFound) {
        titleKey = "Network-MaintenanceCaption";
        messageKey =
            gotoTitle ? "Network-MaintenanceMessageGotoTitle" : "Network-MaintenanceMessage";
    } else if (ErrorCode::GetReturnType(errorCode) == ErrorCode::ReturnType::Pass) {
        gotoTitle = false;
    }
    DialogBase* dialog = OkDialog();
    if (!dialog) return;
    dialog->SetText({Text(titleKey), Text(messageKey)});
    // Stays empty unless the player goes to the title; the button then only ends the suspension.
    std::function<void()> action;
    if (gotoTitle) {
        action = [coUnloadScene] {
            // Looked up when the button is pressed, as is the unload routine, which is made only
            // then.
            if (SystemController* system = SystemController::instance()) {
                system->GotoBoot(coUnloadScene ? coUnloadScene() : engine::Routine{});
            }
        };
    }
    OpenTouchable(*dialog, std::move(action));
}

void NetworkDialogs::OpenTouchable(DialogBase& dialog, std::function<void()> action) {
    // The dialog's button is the only way on, so a touch block held by a caller waiting for
    // the call gives way until it is pressed (once, however often the dialog is reopened).
    if (!m_suspendedBlock && BlockRaycastMask::exists()) {
        BlockRaycastMask::instance()->Suspend();
        m_suspendedBlock = true;
    }
    dialog.SetClickAction({[this, action = std::move(action)] {
        if (m_suspendedBlock && BlockRaycastMask::exists()) BlockRaycastMask::instance()->Resume();
        // Cleared before the action runs: a retry that fails at once can reopen the dialog, and
        // that needs to take a new suspension of its own.
        m_suspendedBlock = false;
        if (action) action();
    }});
    dialog.Open({});
}

engine::Routine NetworkDialogs::CoUnloadCurrentScene() {
    SystemController* system = SystemController::instance();
    return system ? system->CoUnloadCurrentScene() : engine::Routine{};
}

}  // namespace game
