/*
 * Runs the title's start chain: each step either sends a request and starts the next from its
 * success handler, or, with the server out of use, calls the next step directly. The terms and
 * name steps hand control to the controller's events, and the chain rests until
 * OnAgreeTermOfService or OnInputName resumes it. m_running marks a chain under way and m_deadEnd
 * one that may not start again; StopAtTitle is the shared exit for failures and a cancelled
 * download. The last step picks the next scene from the story data and passes on a routine that
 * unloads the boot.
 */
#include "game/boot/BootSequence.h"

#include "base/Log.h"
#include "game/External/TextTableManager.h"
#include "game/boot/AccessPointStep.h"
#include "game/boot/AccountState.h"
#include "game/boot/BootController.h"
#include "game/boot/NameEntry.h"
#include "game/boot/PlayerName.h"
#include "game/boot/ServerSaveDataRestore.h"
#include "game/boot/VersionComparative.h"
#include "game/download/BundleDownloadPass.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CoinGetAPI.h"
#include "game/net/api/CoreGetFirstKeyAPI.h"
#include "game/net/api/ProductSetGetListAPI.h"
#include "game/net/api/TransferGetAPI.h"
#include "game/net/api/UserGetAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/net/api/VersionGetAPI.h"
#include "game/save/UserDataManager.h"
#include "game/story/TimerManager.h"
#include "game/system/Fade.h"
#include "game/system/Indicator.h"
#include "game/system/SceneController.h"
#include "game/system/ScreenManager.h"
#include "game/system/SystemController.h"
#include "game/tables/ShopDataManager.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

// Dereferences the instance unchecked, so callers here test IsUseAPI() first, which covers
// existence.
WebAPIManager& Api() { return *WebAPIManager::instance(); }

UserDataManager& Store() { return *UserDataManager::instance(); }

// A DialogOk with the two texts; `onOk` runs once it has closed.
void OpenOkDialog(const char* titleKey, const char* messageKey, DialogBase::Action onOk = {}) {
    DialogBase* dialog =
        Dialog::instance() ? Dialog::instance()->OpenDialog(Dialog::Type::Ok) : nullptr;
    // With no dialog to open the texts are dropped and `onOk` never runs, so a caller can't count
    // on it.
    if (!dialog) return;
    dialog->SetText({External::TextTableManager::TextOf(titleKey),
                     External::TextTableManager::TextOf(messageKey)});
    dialog->SetClickAction({std::move(onOk)});
}

}  // namespace

BootSequence::BootSequence(BootController& controller) : m_controller(controller) {}
// Defined here because the unique_ptr member needs the complete BundleDownloadPass, which the
// header only forward-declares.
BootSequence::~BootSequence() = default;

bool BootSequence::IsUseAPI() {
    return WebAPIManager::exists() && WebAPIManager::instance()->isUseAPI();
}

bool BootSequence::IsRegistered() {
    // Must come before the lines below, since Store() dereferences the instance.
    if (!UserDataManager::exists()) return false;
    if (IsUseAPI()) return Store().IsRegisteredUser();
    return Store().storyData().charaId != AppDefine::CharaId::None;
}

BaseAPI::FailedCallback BootSequence::ChainFailed() {
    // The handler holds `this`, so the sequence has to outlive the requests it is given to.
    return [this](int error, const std::string& message) {
        WebAPIManager::OnNetworkFailedCommon(error, message);
        StopAtTitle();
    };
}

void BootSequence::StopAtTitle() {
    m_running = false;
    Indicator::Show(false);
    // After a dead end the title stays locked; otherwise the player can tap start again and Begin
    // runs the chain from step 1.
    if (!m_deadEnd) m_controller.UnlockTitle();
}

void BootSequence::Begin() {
    // A second tap while the chain runs, or a tap after the update dialog, does nothing.
    if (m_running || m_deadEnd) return;
    m_running = true;
    m_controller.LockTitle();
    RequestAccessPoint();
}

// ---- 1, 2: access point and version ----

void BootSequence::RequestAccessPoint() {
    if (!IsUseAPI()) {
        RequestVersion();
        return;
    }
    // The qualifier is needed: the member function of the same name would hide the free one.
    game::RequestAccessPoint([this] { RequestVersion(); }, ChainFailed());
}

void BootSequence::RequestVersion() {
    if (!IsUseAPI()) {
        IsRegistered() ? RequestUserGet() : RequestTermOfService();
        return;
    }
    Indicator::Show(true);
    VersionGetAPI* api = Api().versionGet();
    api->onPostSuccess = [this](const VersionGetAPI::Response& answer) {
        Indicator::Show(false);
        base::Log::Info("Server Version : " + answer.access_point);
        // The field access_point is used as the version text here. For an application at 1.0.0,
        // "1.0.1" stops the chain, while "1.0.0", "1.0" and an empty text let it go on.
        if (VersionComparative(answer.access_point)) {
            m_deadEnd = true;
            // m_running is cleared without UnlockTitle, and the dialog gets no action, so pressing
            // OK leaves the title locked.
            m_running = false;
            OpenOkDialog("Network-UpdateDialogTitle", "Network-UpdateDialogMessage");
            return;
        }
        IsRegistered() ? RequestUserGet() : RequestTermOfService();
    };
    api->SetOnPostFailed(ChainFailed());
    api->OnClick();
}

// ---- 3: terms and registration, or the look-up ----

void BootSequence::RequestTermOfService() {
    // Offline with m_skipInitTransition set, the jump to RequestCoin passes over both the terms
    // and the names.
    if (!IsUseAPI() && m_controller.m_skipInitTransition) {
        RequestCoin();
        return;
    }
    // With an event set the chain waits here with m_running still true; with none the terms count
    // as agreed at once.
    if (m_controller.m_eventTermOfService) {
        m_controller.m_eventTermOfService();
    } else {
        OnAgreeTermOfService();
    }
}

void BootSequence::OnAgreeTermOfService() {
    // An agreement that arrives after the chain has stopped must not register a user.
    if (!m_running) return;
    RequestUserRegist();
}

void BootSequence::RequestUserRegist() {
    if (!IsUseAPI()) {
        RequestSaveData();
        return;
    }
    UserRegistAPI* api = Api().userRegist();
    api->onPostSuccess = [this](const UserRegistAPI::Response& answer) {
        AccountState::ReferDbUserToUserData(answer.user, "UserRegist");
        Indicator::Show(false);
        RequestSaveData();
    };
    api->SetOnPostFailed(ChainFailed());
    api->OnClick();
}

void BootSequence::RequestUserGet() {
    if (!IsUseAPI()) {
        RequestSaveData();
        return;
    }
    Indicator::Show(true);
    UserGetAPI* api = Api().userGet();
    api->onPostSuccess = [this](const UserGetAPI::Response& answer) {
        AccountState::ReferDbUserToUserData(answer.user, "UserGet");
        Indicator::Show(false);
        RequestSaveData();
    };
    api->SetOnPostFailed(ChainFailed());
    api->OnClick();
}

// ---- 4, 5: the server's save data and the names ----

void BootSequence::RequestSaveData() {
    if (!IsUseAPI()) {
        CheckInputName();
        return;
    }
    Indicator::Show(true);
    CoreGetFirstKeyAPI* api = Api().coreGetFirstKey();
    api->onPostSuccess = [this](const CoreGetFirstKeyAPI::Response& answer) {
        Indicator::Show(false);
        // The restore has to come before CheckInputName, which reads isCheckedPrologue from the
        // story data to decide whether names are still needed.
        ApplyServerSaveData(answer.cores);
        CheckInputName();
    };
    api->SetOnPostFailed(ChainFailed());
    api->OnClick();
}

void BootSequence::CheckInputName() {
    // Names are asked for only before the prologue has been seen, and only when the controller has
    // a dialog event to ask with.
    if (Store().storyData().isCheckedPrologue || !m_controller.m_eventInputName) {
        RequestCoin();
        return;
    }
    m_controller.m_eventInputName();
}

void BootSequence::OnInputName(const std::string& heroineName, const std::string& userName) {
    if (!m_running) return;
    auto heroine = PlayerName::Normalize(heroineName);
    auto user = PlayerName::Normalize(userName);
    if (!heroine || !user) {
        // Logs the error of the refused name: the user name's if the heroine's passed, else the
        // heroine's, also when both were refused.
        base::Log::Warning("Name refused: " + (heroine ? user : heroine).error().message);
        ShowInvalidNameDialog();
        return;
    }
    RequestNamePost(*heroine, *user);
}

void BootSequence::ShowInvalidNameDialog() {
    OpenOkDialog("Common-RegistNameDialogInvalidTitle", "Common-RegistNameDialogInvalidMessage",
                 [this] {
                     // Checked again when the dialog closes, because the chain may have stopped
                     // while it was open.
                     if (m_running && m_controller.m_eventInputName)
                         m_controller.m_eventInputName();
                 });
}

void BootSequence::RequestNamePost(const std::string& heroineName, const std::string& userName) {
    // Coins are requested only from the success callback, so a refused name post ends at the title
    // instead of going on without names.
    NameEntry::Store(
        heroineName, userName, [this] { RequestCoin(); }, ChainFailed());
}

// ---- 6, 7, 8: coins, elements, the transfer code ----

void BootSequence::RequestCoin() {
    if (!IsUseAPI()) {
        RequestElements();
        return;
    }
    Indicator::Show(true);
    CoinGetAPI* api = Api().coinGet();
    api->onPostSuccess = [this](const CoinGetAPI::Response& answer) {
        // The two counts are kept as one sum: 30 and 5 are saved as 35.
        Store().coinData().coin = answer.coin.coin + answer.coin.coinFree;
        Store().Save(SaveDataType::Coin);
        // The indicator is left up on purpose of the steps that follow; the transfer code's
        // success handler hides it, or StopAtTitle after a failure.
        RequestElements();
    };
    api->SetOnPostFailed(ChainFailed());
    api->OnClick();
}

void BootSequence::RequestElements() {
    if (!IsUseAPI() || !ElementManager::exists()) {
        RequestTransferCode();
        return;
    }
    // The handler below sets only the ids in the answer, so without this clearing an element the
    // server no longer lists would keep its old count.
    Store().ClearSaveDataForElement();
    Indicator::Show(true);
    ElementManager::SuccessCallback<ElementGetListAPI::Response> onSuccess =
        [this](const ElementGetListAPI::Response& answer) {
            for (const wire::DbElement& element : answer.elements) {
                Store().SetElement(element.elementId, element.count);
            }
            RequestTransferCode();
        };
    // Unlike the other requests this one comes as a routine, which the controller has to run.
    m_controller.StartRoutine(
        ElementManager::instance()->RequestApi_ElementGetList(std::move(onSuccess), ChainFailed()));
}

void BootSequence::RequestTransferCode() {
    if (!IsUseAPI()) {
        CheckBundle();
        return;
    }
    Indicator::Show(true);
    TransferGetAPI* api = Api().transferGet();
    api->onPostSuccess = [this](const TransferGetAPI::Response& answer) {
        UserSaveData::TransferData& transfer = Store().transferData();
        transfer.code = answer.transfer.code;
        // The code is saved beside this account's simpleId, since the transfer dialog on another
        // device asks for the two together.
        transfer.userId = Store().userData().simpleId;
        Store().Save(SaveDataType::Transfer);
        Indicator::Show(false);
        CheckBundle();
    };
    api->SetOnPostFailed(ChainFailed());
    api->OnClick();
}

// ---- 9, 10: bundles and the button lock ----

void BootSequence::CheckBundle() {
    // Players past the prologue, or skipping it, need the bundles before going on; the others go
    // straight to the button lock.
    if (m_controller.m_skipPrologue || Store().storyData().isCheckedPrologue) {
        m_controller.StartRoutine(CoBundleCheck());
        return;
    }
    // Nothing is needed from the bundles before the prologue.
    LockTitleButtons();
}

void BootSequence::RequestDownloadAssetBundle() {
    // When called with the chain idle, it takes the same flag and lock as Begin, so StopAtTitle
    // can release them in the usual way.
    if (!m_running) {
        m_running = true;
        m_controller.LockTitle();
    }
    m_controller.StartRoutine(CoBundleCheck());
}

engine::Routine BootSequence::CoBundleCheck() {
    m_bundlePass = std::make_unique<BundleDownloadPass>(m_controller.m_downloadProgressController,
                                                        &ScreenManager::service());
    // Starts as Cancelled so that a pass that ends without setting an outcome stops at the title.
    BundleDownloadPass::Outcome outcome = BundleDownloadPass::Outcome::Cancelled;
    co_await m_bundlePass->CoRun(outcome);
    if (outcome == BundleDownloadPass::Outcome::Downloaded ||
        outcome == BundleDownloadPass::Outcome::UpToDate) {
        LockTitleButtons();
    } else {
        StopAtTitle();
    }
}

void BootSequence::LockTitleButtons() {
    m_controller.DisableTransferAndCacheClear();
    RequestProductSets();
}

// ---- 11, 12: product sets and the way into the game ----

void BootSequence::RequestProductSets() {
    if (!IsUseAPI()) {
        m_controller.StartRoutine(CoCheckStoryProgress());
        return;
    }
    Indicator::Show(true);
    ProductSetGetListAPI* api = Api().productSetGetList();
    api->onPostSuccess = [this](const ProductSetGetListAPI::Response& answer) {
        base::Log::Info("ProductSet Count : " + std::to_string(answer.product_sets.size()));
        Indicator::Show(false);
        // The product sets are optional for the chain: without a shop manager they are dropped and
        // the routing still starts.
        if (ShopDataManager::exists()) {
            ShopDataManager::instance()->SetShopDataFormProductSet(answer.product_sets);
        }
        m_controller.StartRoutine(CoCheckStoryProgress());
    };
    api->SetOnPostFailed(ChainFailed());
    api->OnClick();
}

engine::Routine BootSequence::CoCheckStoryProgress() {
    const UserSaveData::StoryData& story = Store().storyData();
    // Both flags are worked out once, before the wait and InitStoryData, and the routing below
    // relies on them rather than on the story data again. A checked prologue with progress 0 gives
    // firstChapter; with progress 3 neither is set and the way leads to GotoOutGame, as it does
    // whenever m_skipPrologue is set.
    const bool prologue = !m_controller.m_skipPrologue && !story.isCheckedPrologue;
    const bool firstChapter =
        !m_controller.m_skipPrologue && story.isCheckedPrologue && story.progress == 0;
    if ((prologue || firstChapter) && TimerManager::exists()) {
        co_await TimerManager::instance()->CoStartIntervalTime();
    }
    if (prologue || firstChapter) Store().InitStoryData(prologue);
    m_controller.StopTitleBgm();
    m_running = false;
    SystemController* system = SystemController::instance();
    // Without a system controller the routine ends here and the boot scene stays loaded.
    if (!system) co_return;
    engine::Routine unload = CoUnloadBoot(m_controller.SceneChangeFadeTime);
    if (prologue) {
        system->GotoPrologue(std::move(unload));
    } else if (firstChapter) {
        system->GotoInGame(std::move(unload));
    } else {
        system->GotoOutGame(std::move(unload));
    }
}

engine::Routine BootSequence::CoUnloadBoot(float fadeTime) {
    // Runs on the system controller and outlives the boot scene: it touches nothing of it.
    if (Fade* fade = Fade::instance()) {
        // The unload below waits for the fade to finish, so the scene doesn't vanish in view; with
        // no Fade it starts at once.
        fade->Request(Fade::Type::FadeOut, fadeTime);
        while (fade->isRunning) co_await engine::NextFrame();
    }
    SceneController::instance().Unload(SceneId::Boot);
    // The timer's indicator setting is restored only once the scene service reports that it is
    // done.
    co_await engine::Until([] { return SceneController::instance().isDone(); });
    if (TimerManager::exists()) TimerManager::instance()->SetHideIndicator(false);
}

}  // namespace game
