#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds "AssetBundleDownload": a dark screen, the download progress panel (caption,
// explanation, bar, percentage; hidden until the download starts) and the scene's controller.
void BuildAssetBundleDownloadScene(engine::Scene& scene);

}  // namespace game
