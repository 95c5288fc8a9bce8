#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "engine/core/Routine.h"
#include "game/system/BaseController.h"

namespace engine {
class ScreenService;
}

namespace game {

class BundleDownloadPass;
class DownloadProgressController;

// The "AssetBundleDownload" scene, reached after the prologue: fetches the manifests and the
// map, asks before downloading what is due, downloads both bundle sets with the progress
// panel, records the content version and goes on to the story. A cancel returns to the boot
// scene, and so does the cancel of a manifest or map error (the scene has nothing else to
// offer then). Started on its own, it loads the system scene beneath first.
class AssetBundleDownloadController : public BaseController {
public:
    enum class Phase { Starting, Running, Leaving, Num };

    // Configured, borrowed from the scene.
    DownloadProgressController* m_downloadProgressController = nullptr;
    // The screen whose sleep is held off while bundles download (the scene builder gives it
    // the device's); null: not managed.
    engine::ScreenService* m_screen = nullptr;
    // The scene fade's colour when this scene started.
    engine::Color preColor = engine::Color::White();

    Phase phase() const { return m_phase; }

    AssetBundleDownloadController();
    ~AssetBundleDownloadController() override;

    void Start() override;

private:
    engine::Routine CoStart();
    void GotoBoot();
    void GotoStory();

    // The scene's unload: an immediate fade-out, the old fade colour back, the scene unloaded.
    static engine::Routine CoUnloadScene(engine::Color preColor);

    Phase m_phase = Phase::Starting;
    bool m_leaving = false;
    std::unique_ptr<BundleDownloadPass> m_pass;
};

}  // namespace game
