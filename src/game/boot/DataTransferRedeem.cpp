/*
 * Carries a redemption from the dialog's OK to a result dialog, with the title locked from the
 * first step until Finish unlocks it. The typed strings are kept in members because the
 * confirmation and the access point answer later, through callbacks. With the API in use the path
 * is the confirmation for a registered user, then the access point, then the post. The callbacks
 * capture this, so the object has to outlive them.
 */
#include "game/boot/DataTransferRedeem.h"

#include "base/Log.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/boot/AccessPointStep.h"
#include "game/boot/AccountState.h"
#include "game/boot/BootController.h"
#include "game/define/GameErrorCode.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/TransferPostAPI.h"
#include "game/save/UserDataManager.h"
#include "game/system/Indicator.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

// When no dialog can be opened, onOk runs at once: callers unlock the title in it, and would
// otherwise wait for a click that cannot come.
void OpenResultDialog(const char* messageKey, DialogBase::Action onOk = {}) {
    DialogBase* dialog =
        Dialog::instance() ? Dialog::instance()->OpenDialog(Dialog::Type::Ok) : nullptr;
    if (!dialog) {
        if (onOk) onOk();
        return;
    }
    dialog->SetText({External::TextTableManager::TextOf("Network-DataTransferCaption"),
                     External::TextTableManager::TextOf(messageKey)});
    dialog->SetClickAction({std::move(onOk)});
}

}  // namespace

void DataTransferRedeem::OnClickOkDataTransfer(const std::string& userId, const std::string& code) {
    m_transferUserId = userId;
    m_transferCode = code;
    m_controller.LockTitle();
    const bool useApi = WebAPIManager::exists() && WebAPIManager::instance()->isUseAPI();
    // Skips the confirmation and the access point; the post step makes the same check again and
    // opens the dialog that says the network is not available.
    if (!useApi) {
        RequestPostDataTransfer(m_transferUserId, m_transferCode);
        return;
    }
    if (UserDataManager::exists() && UserDataManager::instance()->IsRegisteredUser()) {
        ConfirmReplacingAccount();
        return;
    }
    RequestAccessPoint();
}

void DataTransferRedeem::ConfirmReplacingAccount() {
    DialogBase* dialog =
        Dialog::instance() ? Dialog::instance()->OpenDialog(Dialog::Type::OkCancel) : nullptr;
    // Without a dialog the player cannot agree, so this ends like Cancel: the title is unlocked
    // and nothing is sent.
    if (!dialog) {
        Finish();
        return;
    }
    // The instance is used unchecked because the only caller has just tested that it exists.
    const std::string simpleId = UserDataManager::instance()->userData().simpleId;
    dialog->SetText(
        {External::TextTableManager::TextOf("Common-DataTransferConfirmTitle"),
         External::StringFormat::Format(
             External::TextTableManager::TextOf("Common-DataTransferConfirmMessage"), simpleId),
         External::TextTableManager::TextOf("Common-DataTransferConfirmWarning")});
    dialog->SetClickAction({[this] { RequestAccessPoint(); }, [this] { Finish(); }});
}

void DataTransferRedeem::RequestAccessPoint() {
    // The qualifier selects the free function; the bare name would find this member, which takes
    // no arguments.
    game::RequestAccessPoint([this] { RequestPostDataTransfer(m_transferUserId, m_transferCode); },
                             [this](int error, const std::string& message) {
                                 WebAPIManager::OnNetworkFailedCommon(error, message);
                                 Finish();
                             });
}

void DataTransferRedeem::RequestPostDataTransfer(const std::string& userId,
                                                 const std::string& code) {
    WebAPIManager* manager = WebAPIManager::instance();
    if (!manager || !manager->isUseAPI()) {
        OpenResultDialog("Network-DataTransferResultNotAvailableNetwork", [this] { Finish(); });
        return;
    }
    Indicator::Show(true);
    TransferPostAPI* api = manager->transferPost();
    api->requestData = {userId, code};
    api->onPostSuccess = [this](const TransferPostAPI::Response& answer) {
        AccountState::ReferDbUserToUserData(answer.user, "TransferPost");
        AccountState::ResetForTransferredAccount();
        // Cleared only after a success; a failed post leaves the code here until the next OK
        // overwrites it.
        m_transferCode.clear();
        Indicator::Show(false);
        // Unlocking waits for the player's OK, so the title stays locked while the result is on
        // screen.
        OpenResultDialog("Network-DataTransferResultSucceeded", [this] {
            Finish();
            // The chain runs again as the transferred account and brings in its data.
            m_controller.OnClickStart();
        });
    };
    api->SetOnPostFailed([this](int error, const std::string& message) {
        Indicator::Show(false);
        base::Log::Warning("TransferPost Failed\nError = " + ErrorCode::Name(error) +
                           "\nMessage = " + message);
        OpenResultDialog("Network-DataTransferResultFailed", [this] { Finish(); });
    });
    // Starts the post, so the request data and both callbacks have to be in place by now.
    api->OnClick();
}

void DataTransferRedeem::Finish() { m_controller.UnlockTitle(); }

}  // namespace game
