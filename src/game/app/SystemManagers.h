#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Adds the managers that talk to the game server to the system scene's managers object:
// Database, WebAPIManager (with its endpoints as children) and ElementManager, and hands the
// save store already there its way to the server. Call it from the scene builder, after the
// save store has been added and before the scene wakes.
void AddNetworkManagers(engine::GameObject& managers);

}  // namespace game
