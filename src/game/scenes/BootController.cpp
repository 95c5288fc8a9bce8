#include "game/scenes/BootController.h"

namespace game {

void BootController::Start() {
    CheckSystemScene(SceneId::Boot, [this] { OnSystemReady(); });
}

void BootController::OnSystemReady() {
    m_ready = true;
    RequestSceneChangeFadeIn();
}

}  // namespace game
