#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/app/SceneId.h"
#include "game/debug/NetDebugController.h"
#include "game/debug/NetDebugScene.h"
#include "game/scenes/BootScene.h"
#include "game/scenes/SystemScene.h"

namespace game {

void RegisterGameScenes(engine::SceneManager& scenes) {
    scenes.RegisterScene(std::string(SceneName(SceneId::System)), BuildSystemScene);
    scenes.RegisterScene(std::string(SceneName(SceneId::Boot)), BuildBootScene);
    // Development screens.
    scenes.RegisterScene(NetDebugController::SceneName, BuildNetDebugScene);
}

}  // namespace game
