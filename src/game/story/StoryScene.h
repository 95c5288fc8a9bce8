#pragma once

namespace engine {
class InputSystem;
class Renderer;
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

// The two story scenes: "Prologue" plays the prologue shipped with the game, "InGame" a chapter
// or an after-story from the in-game bundles. Pictures become textures of `renderer` (the
// program's, in the window and off screen); `input` (may be null) adds the keyboard.
struct StorySceneOptions {
    engine::Renderer* renderer = nullptr;
    engine::InputSystem* input = nullptr;
};

void BuildInGameScene(engine::Scene& scene, const StorySceneOptions& options);
void BuildPrologueScene(engine::Scene& scene, const StorySceneOptions& options);

// Registers both under their scene names.
void RegisterStoryScenes(engine::SceneManager& scenes, StorySceneOptions options);

}  // namespace game
