#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class DownloadProgressView;

// The download progress panel as a new, hidden child "DownloadProgress" of `canvas`: a rounded
// card with the caption, the explanation, the bar and the percentage. Shared by the boot.
DownloadProgressView& BuildDownloadProgressPanel(engine::GameObject& canvas);

// Builds "AssetBundleDownload": a dark screen, the download progress panel (caption,
// explanation, bar, percentage; hidden until the download starts) and the scene's controller.
void BuildAssetBundleDownloadScene(engine::Scene& scene);

}  // namespace game
