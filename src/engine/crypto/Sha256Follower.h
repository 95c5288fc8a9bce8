#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "engine/crypto/Sha256.h"

namespace engine {

// Hashes a buffer in the background while its owner is still filling it, so that the digest
// of a download is ready as its last byte arrives and the receiving thread spends next to no
// time on it. The work runs on the shared worker threads; when they are all busy the rest is
// hashed by CatchUp() itself.
//
// The owner calls Follow() with the whole buffer so far each time it grows. Bytes given stay
// unchanged and where they are until they are hashed: before the buffer moves (a vector
// outgrowing its room), CatchUp(). Not copyable; one owner thread calls in.
class Sha256Follower {
public:
    Sha256Follower();
    // Waits for a step under way; a digest not finished is dropped.
    ~Sha256Follower();
    Sha256Follower(const Sha256Follower&) = delete;
    Sha256Follower& operator=(const Sha256Follower&) = delete;

    // The buffer so far: its first bytes are those given before (hashed or not yet), the rest
    // are new. It may start elsewhere than before only after a CatchUp().
    void Follow(std::span<const std::byte> filled);
    // Returns once every byte given is hashed; the buffer may move afterwards.
    void CatchUp();
    // The digest of every byte given; the follower starts again empty.
    Sha256Digest Finish();

private:
    struct Shared;  // with the background jobs, which may outlive the follower in the queue
    std::shared_ptr<Shared> m_shared;
};

}  // namespace engine
