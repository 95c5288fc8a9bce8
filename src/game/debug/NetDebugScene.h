#pragma once

namespace engine {
class Scene;
}

namespace game {

// "NetDebug": the development screen of NetDebugController, reachable with
// `tobirune --scene NetDebug`.
void BuildNetDebugScene(engine::Scene& scene);

}  // namespace game
