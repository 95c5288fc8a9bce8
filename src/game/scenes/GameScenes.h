#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// Registers the builder of every scene of the game under its scene name.
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game
