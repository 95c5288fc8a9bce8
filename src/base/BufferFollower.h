#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace base {

// Works through a buffer in the background while its owner is still filling it: the bytes are
// handed, in order and in steps, to a consumer on the shared worker threads (a download hashed
// and written to disk as it arrives, so that both are done as its last byte lands and the
// receiving thread spends next to no time on them). When the workers are all busy, CatchUp()
// consumes the rest itself.
//
// The owner calls Follow() with the whole buffer so far each time it grows. Bytes given stay
// unchanged and where they are until consumed: before the buffer moves (a vector outgrowing
// its room), CatchUp(). The consumer runs on one thread at a time, and never after the
// follower is destroyed. Not copyable; one owner thread calls in.
class BufferFollower {
public:
    using Consumer = std::function<void(std::span<const std::byte> bytes)>;

    explicit BufferFollower(Consumer consumer);
    // Waits for a step under way; what is not consumed yet never is.
    ~BufferFollower();
    BufferFollower(const BufferFollower&) = delete;
    BufferFollower& operator=(const BufferFollower&) = delete;

    // The buffer so far: its first bytes are those given before (consumed or not yet), the
    // rest are new. It may start elsewhere than before only after a CatchUp().
    void Follow(std::span<const std::byte> filled);
    // Returns once every byte given is consumed; the buffer may move afterwards.
    void CatchUp();
    // Catches up; the next Follow() then gives a new buffer, consumed from its first byte.
    void Restart();

private:
    struct Shared;  // with the background jobs, which may outlive the follower in the queue
    std::shared_ptr<Shared> m_shared;
};

}  // namespace base
