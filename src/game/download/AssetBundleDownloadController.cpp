/*
 * Runs one download pass behind a black fade and leaves for the story or the boot scene according
 * to its outcome. Both exits hand CoUnloadScene to the system controller, because the routine that
 * removes this scene cannot belong to it. The phase goes from Starting to Running to Leaving and
 * does not go back.
 */
#include "game/download/AssetBundleDownloadController.h"

#include "base/Log.h"
#include "game/download/BundleDownloadPass.h"
#include "game/download/DownloadProgressController.h"
#include "game/system/Fade.h"
#include "game/system/SceneController.h"
#include "game/system/SystemController.h"

namespace game {

// Defined here, where BundleDownloadPass is complete; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
AssetBundleDownloadController::AssetBundleDownloadController() = default;
AssetBundleDownloadController::~AssetBundleDownloadController() = default;

void AssetBundleDownloadController::Start() {
    CheckSystemScene(SceneId::AssetBundleDownload, [this] { StartRoutine(CoStart()); });
}

engine::Routine AssetBundleDownloadController::CoStart() {
    if (Fade* fade = Fade::instance()) {
        // Saved before the fade turns black, so that the unload can put it back; without a fade it
        // stays white.
        preColor = fade->color;
        fade->color = engine::Color::Black();
        fade->Request(Fade::Type::FadeIn, 0.0f);
    }
    if (m_downloadProgressController) m_downloadProgressController->Initialized();

    m_phase = Phase::Running;
    m_pass = std::make_unique<BundleDownloadPass>(m_downloadProgressController, m_screen);
    // Starts as Cancelled, so a pass that ends without setting an outcome leads to the boot scene.
    BundleDownloadPass::Outcome outcome = BundleDownloadPass::Outcome::Cancelled;
    co_await m_pass->CoRun(outcome);
    switch (outcome) {
        case BundleDownloadPass::Outcome::Downloaded:
        case BundleDownloadPass::Outcome::UpToDate:
            GotoStory();
            break;
        default:
            // The scene has nothing else to offer.
            GotoBoot();
            break;
    }
}
void AssetBundleDownloadController::GotoBoot() {
    // The first exit wins: `m_leaving` is shared with GotoStory, so the unload is handed over at
    // most once.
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

// Static, with the colour passed by value, since the member of the same name may be gone while
// this runs.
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
