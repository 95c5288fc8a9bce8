#pragma once

#include <string>
#include <vector>

#include "game/app/GameServices.h"

namespace engine {
class Renderer;
class SceneManager;
class WebRequestPump;
}  // namespace engine

namespace game {

// Registers the builder of every scene of the game under its scene name. Scenes that show
// shipped pictures make their textures on `pictures` (borrowed; it must outlive the scenes);
// without one they draw their stand-ins. Web requests travel on `requests` (the run's pump,
// borrowed; without one they fail at once).
void RegisterGameScenes(engine::SceneManager& scenes, engine::Renderer* pictures = nullptr,
                        engine::WebRequestPump* requests = nullptr);
// The same with every service of the host (see GameServices).
void RegisterGameScenes(engine::SceneManager& scenes, const GameServices& services);

// The names RegisterGameScenes registers, in alphabetical order.
std::vector<std::string> GameSceneNames();
// The same joined with ", ", for messages.
std::string GameSceneList();

}  // namespace game
