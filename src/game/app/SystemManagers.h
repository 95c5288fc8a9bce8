#pragma once

namespace engine {
class GameObject;
class WebRequestPump;
}  // namespace engine

namespace game {

// Adds the managers that talk to the game server to the system scene's managers object:
// Database, WebAPIManager (with its endpoints as children) and ElementManager, and hands the
// save store already there its way to the server. Requests travel on `requests` (the run's pump,
// borrowed; null: they fail at once). Call it from the scene builder, after the save store has
// been added and before the scene wakes.
void AddNetworkManagers(engine::GameObject& managers, engine::WebRequestPump* requests);

}  // namespace game
