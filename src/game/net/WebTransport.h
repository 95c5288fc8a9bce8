#pragma once

#include <string>

namespace engine {
class WebRequestPump;
}

namespace game {

// Where web requests travel: the run's request pump (borrowed from the engine's Player; null
// means requests fail at once) and the CA file that TLS trusts (empty: the system's store).
struct WebTransport {
    engine::WebRequestPump* pump = nullptr;
    std::string caFile;
};

}  // namespace game
