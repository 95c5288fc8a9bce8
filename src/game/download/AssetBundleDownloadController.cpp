#include "game/download/AssetBundleDownloadController.h"

#include "base/Log.h"
#include "engine/platform/ScreenService.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/download/DownloadProgressController.h"
#include "game/system/Fade.h"
#include "game/system/Indicator.h"
#include "game/system/SceneController.h"
#include "game/system/SystemController.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

std::string TextOf(const char* key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

// Seconds the finished bar stays on screen.
constexpr double FinishedBarSeconds = 0.1;

}  // namespace

void AssetBundleDownloadController::Start() {
    CheckSystemScene(SceneId::AssetBundleDownload, [this] { StartRoutine(CoStart()); });
}

engine::Routine AssetBundleDownloadController::CoStart() {
    if (Fade* fade = Fade::instance()) {
        preColor = fade->color;
        fade->color = engine::Color::Black();
        fade->Request(Fade::Type::FadeIn, 0.0f);
    }
    if (m_downloadProgressController) m_downloadProgressController->Initialized();

    m_phase = Phase::Manifests;
    if (Indicator* indicator = Indicator::instance()) indicator->Disp();
    co_await AssetBundleManager::DownLoadManifestRelated(
        [this] { OpenDownloadErrorDialog(false); });
    if (Indicator* indicator = Indicator::instance()) indicator->Hide();
    if (AssetBundleManager::isCancel()) {
        GotoBoot();
        co_return;
    }
    if (!AssetBundleManager::IsDownloadAssetBundle()) {
        GotoStory();
        co_return;
    }

    m_phase = Phase::Question;
    m_choice = Choice::None;
    if (DialogBase* dialog = Dialog::instance()->OpenDialog(Dialog::Type::OkCancel)) {
        dialog->SetText(
            {TextOf("Network-DownloadDataDialogTitle"),
             External::StringFormat::Format(TextOf("Network-DownloadDataDialogMessage"),
                                            AssetBundleManager::GetDownloadAssetBundleSizeInMB())});
        dialog->SetClickAction(
            {[this] { m_choice = Choice::Ok; }, [this] { m_choice = Choice::Cancel; }});
    } else {
        // Without dialogs there is no one to ask: download.
        m_choice = Choice::Ok;
    }
    co_await engine::Until([this] { return m_choice != Choice::None; });
    if (m_choice == Choice::Cancel) {
        GotoBoot();
        co_return;
    }
    co_await CoDownload();
}

engine::Routine AssetBundleDownloadController::CoDownload() {
    m_phase = Phase::Downloading;
    m_totalBytes = AssetBundleManager::GetDownloadAssetBundleSizeInByte();
    m_runningBytes = 0;
    if (m_downloadProgressController) {
        m_downloadProgressController->SetProgress(0.0f);
        m_downloadProgressController->Open();
    }
    SetKeepAwake(true);
    auto onProgress = [this](int bytes, bool complete) {
        // A map without sizes gives no total to measure against.
        const float rate = m_totalBytes > 0
                               ? static_cast<float>(static_cast<double>(m_runningBytes + bytes) /
                                                    static_cast<double>(m_totalBytes))
                               : 0.0f;
        if (m_downloadProgressController) m_downloadProgressController->SetProgress(rate);
        if (complete) m_runningBytes += bytes;
    };
    auto onError = [this] { OpenDownloadErrorDialog(true); };
    co_await AssetBundleManager::DownLoadAssetBundleOutGame(onError, onProgress);
    if (AssetBundleManager::isCancel()) co_return;
    co_await AssetBundleManager::DownloadAssetBundleInGame(onError, onProgress);
    if (AssetBundleManager::isCancel()) co_return;
    AssetBundleManager::UpdateCachedResourceVersion();
    co_await engine::Seconds(FinishedBarSeconds);
    if (m_downloadProgressController) m_downloadProgressController->Close();
    SetKeepAwake(false);
    GotoStory();
}

void AssetBundleDownloadController::OpenDownloadErrorDialog(bool duringDownload) {
    DialogBase* dialog =
        Dialog::instance() ? Dialog::instance()->OpenDialog(Dialog::Type::OkCancel) : nullptr;
    if (!dialog) {
        // Nobody can answer: give up rather than wait for ever.
        AssetBundleManager::Cancel();
        if (duringDownload) OnCancelDuringDownload();
        return;
    }
    dialog->SetText({TextOf("Network-DownloadDataErrorDialogTitle"),
                     TextOf("Network-DownloadDataErrorDialogMessage")});
    dialog->SetClickAction({[] { AssetBundleManager::Retry(); },
                            [this, duringDownload] {
                                AssetBundleManager::Cancel();
                                if (duringDownload) OnCancelDuringDownload();
                            }});
}

void AssetBundleDownloadController::OnCancelDuringDownload() {
    if (m_downloadProgressController) m_downloadProgressController->Close();
    SetKeepAwake(false);
    GotoBoot();
}

void AssetBundleDownloadController::SetKeepAwake(bool keepAwake) {
    if (!m_screen) return;
    m_screen->SetSleepTimeout(keepAwake ? engine::SleepTimeout::NeverSleep
                                        : engine::SleepTimeout::SystemSetting);
}

void AssetBundleDownloadController::GotoBoot() {
    if (m_leaving) return;
    m_leaving = true;
    m_phase = Phase::Leaving;
    if (SystemController* system = SystemController::instance())
        system->GotoBoot(CoUnloadScene(preColor));
}

void AssetBundleDownloadController::GotoStory() {
    if (m_leaving) return;
    m_leaving = true;
    m_phase = Phase::Leaving;
    if (SystemController* system = SystemController::instance()) {
        system->GotoInGame(CoUnloadScene(preColor));
    }
}

engine::Routine AssetBundleDownloadController::CoUnloadScene(engine::Color preColor) {
    // Runs on the system controller and outlives this scene: it touches nothing of it.
    if (Fade* fade = Fade::instance()) {
        fade->Request(Fade::Type::FadeOut, 0.0f);
        fade->color = preColor;
    }
    SceneController::instance().Unload(SceneId::AssetBundleDownload);
    co_await engine::Until([] { return SceneController::instance().isDone(); });
}

}  // namespace game
