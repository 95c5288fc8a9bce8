#pragma once

#include <cstddef>

namespace engine {

// Transfers that run beside the frames (web requests): the Player polls them once a frame, so
// their completions run on the main thread. engine/net's WebRequestPump is the one there is;
// the core knows it only through this.
class RequestPump {
public:
    virtual ~RequestPump() = default;

    // Moves bytes that are ready and runs the completions of what finished; never blocks.
    virtual void Poll() = 0;
    // Blocks up to `timeoutMs` until a transfer finishes, moving bytes meanwhile; runs no
    // completion.
    virtual void Wait(int timeoutMs) = 0;
    // Transfers in flight.
    virtual std::size_t activeCount() const = 0;
};

}  // namespace engine
