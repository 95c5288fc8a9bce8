/*
 * Takes the boot scene from the system check to an idle title, then hands the player's choices to
 * two helpers. Start waits for the system scene, OnSystemReady copies the saved names and audio
 * setting, CoWaitForSplash starts the logos, and OnLogoEnd shows the title and unlocks its
 * buttons. From there a start click runs BootSequence, while a typed user id and code go to
 * DataTransferRedeem. Both helpers hold a reference back to this controller. Button state is kept
 * in two flags, which ApplyButtonLock turns into what the player can press.
 */
#include "game/boot/BootController.h"
#include "game/audio/AudioUtility.h"
#include "game/audio/AudioController.h"

#include <random>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/boot/BootSequence.h"
#include "game/boot/DataTransferRedeem.h"
#include "game/boot/PlayerNameController.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/define/AppDefine.h"
#include "game/download/DownloadProgressController.h"
#include "game/save/UserDataManager.h"
#include "game/story/TimerManager.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

void SetButtonLabel(engine::ui::Button* button, const char* key) {
    if (!button) return;
    if (auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
        label->SetText(External::TextTableManager::TextOf(key));
    }
}

void SetInteractable(engine::ui::Button* button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

}  // namespace

BootController::BootController()
    : m_sequence(std::make_unique<BootSequence>(*this)),
      m_transfer(std::make_unique<DataTransferRedeem>(*this)) {}

// Defined here and not in the header, because unique_ptr needs the complete BootSequence and
// DataTransferRedeem types to delete them and the header just forward-declares both.
BootController::~BootController() = default;

void BootController::Start() {
    CheckSystemScene(SceneId::Boot, [this] { OnSystemReady(); });
    if (m_buttonStart) {
        m_subscriptions += m_buttonStart->onClick.Subscribe([this] { OnClickStart(); });
    }
    m_subscriptions += m_subjectLogoEnd.Subscribe([this](const rx::Unit&) { OnLogoEnd(); });
    if (m_buttonCacheClear) {
        m_subscriptions += m_buttonCacheClear->onClick.Subscribe([this] { OnClickClearCache(); });
    }
    // Nothing reacts before the title is up.
    LockTitle();
}

// The name controllers are looked up on this controller's own GameObject, so they have to be
// components of the same object; if one is absent, its saved name is skipped and the boot goes on.
void BootController::OnSystemReady() {
    m_heroineNameController = gameObject().GetComponent<HeroineNameController>();
    m_userNameController = gameObject().GetComponent<UserNameController>();
    if (UserDataManager* store = UserDataManager::instance()) {
        const UserSaveData::NameData& names = store->nameData();
        if (m_heroineNameController) m_heroineNameController->SetHeroineName(names.heroineName);
        if (m_userNameController) m_userNameController->SetUserName(names.userName);
        store->ReferAudioSetting();
        store->ReferToDatabase();
    }
    if (TimerManager::exists()) TimerManager::instance()->SetHideIndicator(true);
    m_ready = true;
    StartRoutine(CoWaitForSplash());
}

// Polls once per frame until the splash reports its end; with no m_isSplashFinished set there is
// no wait at all. Without a logo event nothing would signal the end of the logos, so the title is
// then shown directly.
engine::Routine BootController::CoWaitForSplash() {
    while (m_isSplashFinished && !m_isSplashFinished()) co_await engine::NextFrame();
    if (m_eventLogo) {
        m_eventLogo();
    } else {
        OnLogoEnd();
    }
}

void BootController::OnLogoEnd() {
    // The title is set up once: a second logo-end signal must not restart the music, the fade and
    // the voice.
    if (m_titleShown) return;
    // The scene builds these two buttons with empty labels, so their texts come from the text
    // table here.
    SetButtonLabel(m_buttonDataTransfer, "Common-DataTransferButton");
    SetButtonLabel(m_buttonCacheClear, "Common-CacheClearButton");
    const bool registered = BootSequence::IsRegistered();
    if (m_userID) m_userID->SetActive(registered);
    if (registered && m_userIDText) {
        m_userIDText->SetText(UserDataManager::instance()->userData().simpleId);
    }
    if (m_versionText) m_versionText->SetText(AppDefine::AppVersion);
    // Runs after the labels, ID and version are filled in, since the scene's handler removes the
    // logo card that hides them.
    if (m_eventTitle) m_eventTitle();
    RequestSceneChangeFadeIn();
    std::random_device device;
    const double uniform = std::uniform_real_distribution<double>(0.0, 1.0)(device);
    if (auto voice = PickTitleVoice(m_titleVoiceList.size(), uniform)) {
        // FIXME: played on the voice channel once the game's sound manager exists.
        base::Log::Info("Title voice : " + m_titleVoiceList[*voice]);
    }
    // Must be set before UnlockTitle, which returns without doing anything while the title isn't
    // shown.
    m_titleShown = true;
    UnlockTitle();
}

// Scales the draw to an index and cuts off the fraction: with three voices, 0.5 gives 1.5 and so
// index 1, and 0.99 gives 2.97 and so index 2. The min covers a draw that rounds up to 1.0, which
// would give 3, one past the end. The zero check has to come first, as count - 1 would wrap around
// for an unsigned 0.
std::optional<size_t> BootController::PickTitleVoice(size_t count, double uniform) {
    if (count == 0) return std::nullopt;
    const auto index = static_cast<size_t>(uniform * static_cast<double>(count));
    return std::min(index, count - 1);
}

// ---- The title's buttons ----

void BootController::OnClickStart() {
    // A click counts only at a shown title with the chain neither running nor at a dead end, so
    // m_startClicks holds accepted starts and Begin isn't entered twice.
    if (!m_titleShown || m_sequence->isRunning() || m_sequence->isDeadEnd()) return;
    ++m_startClicks;
    base::Log::Info("BootController.OnClickStart");
    if (m_downloadProgressController) m_downloadProgressController->Initialized();
    m_sequence->Begin();
}

// Unlike start and cache clear, this button has no handler in Start; whoever opens the transfer
// dialog subscribes here.
rx::Observable<rx::Unit> BootController::OnClickDataTransferAsObservable() {
    if (!m_buttonDataTransfer) return {};
    return rx::Observable<rx::Unit>::FromEvent(m_buttonDataTransfer->onClick);
}

void BootController::OnClickClearCache() {
    AudioUtility::PlaySeClick();
    DialogBase* dialog =
        Dialog::instance() ? Dialog::instance()->OpenDialog(Dialog::Type::OkCancel) : nullptr;
    if (!dialog) return;
    // Locked only once the dialog exists, because its two actions are what unlock the title again.
    // Every way out has to do so: Cancel, OK on the finished message, or the finished message
    // failing to open.
    LockTitle();
    dialog->SetText({External::TextTableManager::TextOf("Common-CacheClearDialogTitle"),
                     External::TextTableManager::TextOf("Common-CacheClearDialogText"),
                     External::TextTableManager::TextOf("Common-CacheClearDialogWarning")});
    dialog->SetClickAction(
        {[this] {
             AssetBundleManager::ClearCache();
             DialogBase* done = Dialog::instance()->OpenDialog(Dialog::Type::Ok);
             if (!done) {
                 UnlockTitle();
                 return;
             }
             done->SetText({External::TextTableManager::TextOf("Common-CacheClearDialogTitle"),
                            External::TextTableManager::TextOf("Common-CacheClearDialogFinish")});
             done->SetClickAction({[this] { UnlockTitle(); }});
         },
         [this] { UnlockTitle(); }});
}

void BootController::OnAgreeTermOfService() { m_sequence->OnAgreeTermOfService(); }

// Disagreeing leaves the idle title; the terms come again on the next start.
void BootController::OnDisagreeTermOfService() { m_sequence->StopAtTitle(); }

void BootController::OnInputNameEnd(const std::string& heroineName, const std::string& userName) {
    m_sequence->OnInputName(heroineName, userName);
}

void BootController::OnClickOkDataTransfer(const std::string& userId, const std::string& code) {
    m_transfer->OnClickOkDataTransfer(userId, code);
}

void BootController::RequestDownloadAssetBundle() { m_sequence->RequestDownloadAssetBundle(); }

void BootController::PlayTitleBgm() {
    if (m_titleBgm.empty()) return;
    base::Log::Info("Title music : " + m_titleBgm);
    if (AudioController* bgm = AudioUtility::bgm()) {
        bgm->PlayFadeIn(m_titleBgm, m_bgmFadeTime, /*loop=*/true, 0);
    }
}

void BootController::StopTitleBgm() {
    if (AudioController* bgm = AudioUtility::bgm()) bgm->StopFadeOut(m_bgmFadeTime, 0);
}

void BootController::LockTitle() {
    m_titleLocked = true;
    ApplyButtonLock();
}

// A call before the title is shown leaves the buttons locked.
void BootController::UnlockTitle() {
    if (!m_titleShown) return;
    m_titleLocked = false;
    ApplyButtonLock();
}

// The flag outlives the lock: a later UnlockTitle brings back the start button alone.
void BootController::DisableTransferAndCacheClear() {
    m_transferAndCacheClearDisabled = true;
    ApplyButtonLock();
    if (m_buttonDataTransfer) m_buttonDataTransfer->SetEnabled(false);
    if (m_buttonCacheClear) m_buttonCacheClear->SetEnabled(false);
}

// The one place that derives interactability from the two flags, so LockTitle, UnlockTitle and
// DisableTransferAndCacheClear can come in any order with the same result.
void BootController::ApplyButtonLock() {
    SetInteractable(m_buttonStart, !m_titleLocked);
    const bool others = !m_titleLocked && !m_transferAndCacheClearDisabled;
    SetInteractable(m_buttonDataTransfer, others);
    SetInteractable(m_buttonCacheClear, others);
}

}  // namespace game
