/*
 * Runs one content download as a coroutine: it fetches the manifests and the map, asks the player,
 * then loads the out-game and in-game bundles in that order. Dialog buttons never continue the
 * flow themselves; they set m_choice or tell AssetBundleManager to retry or cancel, and the
 * waiting routine picks that up. After each manager step isCancel() decides whether to go on, and
 * every path writes `outcome` before it returns.
 */
#include "game/download/BundleDownloadPass.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/platform/ScreenService.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/download/DownloadProgressController.h"
#include "game/system/Indicator.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

// Seconds the finished bar stays on screen.
constexpr double FinishedBarSeconds = 0.1;

}  // namespace

// Adds as integers and divides as double, so large byte counts keep their precision until the
// final float. With 900 bytes complete, 400 more and a total of 1000, the quotient 1.3 is clamped
// to 1.
float BundleDownloadPass::ProgressRate(std::int64_t runningBytes, std::int64_t bytes,
                                       std::int64_t totalBytes) {
    if (totalBytes <= 0) return 1.0f;
    const double rate = static_cast<double>(runningBytes + bytes) / static_cast<double>(totalBytes);
    return static_cast<float>(std::clamp(rate, 0.0, 1.0));
}

engine::Routine BundleDownloadPass::CoRun(Outcome& outcome) {
    Indicator::Show(true);
    co_await AssetBundleManager::DownLoadManifestRelated([this] { OpenErrorDialog(); });
    // Hidden before any of the exits below, so no outcome leaves the busy indicator on screen.
    Indicator::Show(false);
    if (AssetBundleManager::isCancel()) {
        outcome = Outcome::Cancelled;
        co_return;
    }
    if (!AssetBundleManager::IsDownloadAssetBundle()) {
        outcome = Outcome::UpToDate;
        co_return;
    }

    // Cleared for each run, since an answer left from an earlier run would end the wait below at
    // once.
    m_choice = Choice::None;
    if (DialogBase* dialog =
            Dialog::instance() ? Dialog::instance()->OpenDialog(Dialog::Type::OkCancel) : nullptr) {
        dialog->SetText(
            {External::TextTableManager::TextOf("Network-DownloadDataDialogTitle"),
             External::StringFormat::Format(
                 // Phones are told to prefer Wi-Fi; a desktop has no mobile data to spare.
                 External::TextTableManager::TextOf(engine::Application::isDesktop()
                                                        ? "Network-DownloadDataDialogMessageDesktop"
                                                        : "Network-DownloadDataDialogMessage"),
                 AssetBundleManager::GetDownloadAssetBundleSizeInMB())});
        dialog->SetClickAction(
            {[this] { m_choice = Choice::Ok; }, [this] { m_choice = Choice::Cancel; }});
    } else {
        // Without dialogs there is no one to ask: download.
        m_choice = Choice::Ok;
    }
    co_await engine::Until([this] { return m_choice != Choice::None; });
    if (m_choice == Choice::Cancel) {
        outcome = Outcome::Declined;
        co_return;
    }
    co_await CoDownload(outcome);
}

engine::Routine BundleDownloadPass::CoDownload(Outcome& outcome) {
    // Read once before loading starts, so the rate keeps the same denominator through both sets.
    m_totalBytes = AssetBundleManager::GetDownloadAssetBundleSizeInByte();
    m_runningBytes = 0;
    if (m_progress) {
        m_progress->SetProgress(0.0f);
        m_progress->Open();
    }
    SetKeepAwake(true);
    // `bytes` counts within the current bundle and is added to the running sum only after drawing,
    // otherwise a finished bundle would count twice. With a total of 1000, a first bundle
    // completing at 400 shows 0.4; the next one reporting 100 shows 0.5. Both sets share the sum,
    // so the bar does not restart between them.
    AssetBundleManager::ProgressCallback onProgress = [this](int bytes, bool complete) {
        if (m_progress) m_progress->SetProgress(ProgressRate(m_runningBytes, bytes, m_totalBytes));
        if (complete) m_runningBytes += bytes;
    };
    AssetBundleManager::ErrorCallback onError = [this] { OpenErrorDialog(); };
    co_await AssetBundleManager::DownLoadAssetBundleOutGame(onError, onProgress);
    if (!AssetBundleManager::isCancel()) {
        co_await AssetBundleManager::DownloadAssetBundleInGame(onError, onProgress);
    }
    // Covers a cancel in either set. It comes before the version is recorded, because an
    // incomplete cache must not pass for the current version.
    if (AssetBundleManager::isCancel()) {
        ClosePanel();
        outcome = Outcome::Cancelled;
        co_return;
    }
    AssetBundleManager::UpdateCachedResourceVersion();
    co_await engine::Seconds(FinishedBarSeconds);
    ClosePanel();
    outcome = Outcome::Downloaded;
}

// Returns at once without waiting for the answer; the chosen button reports to AssetBundleManager,
// whose download is the one that waits.
void BundleDownloadPass::OpenErrorDialog() {
    DialogBase* dialog =
        Dialog::instance() ? Dialog::instance()->OpenDialog(Dialog::Type::OkCancel) : nullptr;
    if (!dialog) {
        // Nobody can answer: give up rather than wait for ever.
        AssetBundleManager::Cancel();
        return;
    }
    dialog->SetText({External::TextTableManager::TextOf("Network-DownloadDataErrorDialogTitle"),
                     External::TextTableManager::TextOf("Network-DownloadDataErrorDialogMessage")});
    dialog->SetClickAction(
        {[] { AssetBundleManager::Retry(); }, [] { AssetBundleManager::Cancel(); }});
}

// Shared by the cancelled and the finished path, so neither can leave the panel open or the screen
// kept awake.
void BundleDownloadPass::ClosePanel() {
    if (m_progress) m_progress->Close();
    SetKeepAwake(false);
}

void BundleDownloadPass::SetKeepAwake(bool keepAwake) {
    if (!m_screen) return;
    m_screen->SetSleepTimeout(keepAwake ? engine::SleepTimeout::NeverSleep
                                        : engine::SleepTimeout::SystemSetting);
}

}  // namespace game
