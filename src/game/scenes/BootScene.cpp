#include "game/scenes/BootScene.h"

#include "engine/core/Scene.h"
#include "game/scenes/BootController.h"

namespace game {

void BuildBootScene(engine::Scene& scene) {
    scene.CreateRoot("BootController").AddComponent<BootController>();
}

}  // namespace game
