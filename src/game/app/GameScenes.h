#pragma once

namespace engine {
class Renderer;
class SceneManager;
}  // namespace engine

namespace game {

// Registers the builder of every scene of the game under its scene name. Scenes that show
// shipped pictures make their textures on `pictures` (borrowed; it must outlive the scenes);
// without one they draw their stand-ins.
void RegisterGameScenes(engine::SceneManager& scenes, engine::Renderer* pictures = nullptr);

}  // namespace game
