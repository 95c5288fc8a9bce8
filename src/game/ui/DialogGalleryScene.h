#pragma once

namespace engine {
class Scene;
}

namespace game {

// Builds "DialogGallery": a development screen with a button per dialog kind (objects under
// "Canvas/Buttons" named after the kinds: Ok, OkCancel, NameChange, UseOk, UseTimeOk,
// InputName, TermOfService, WebView, DataTransfer, PortraitOkCancel, Indicator) and the canvas
// its scene-local dialogs open on.
void BuildDialogGalleryScene(engine::Scene& scene);

}  // namespace game
