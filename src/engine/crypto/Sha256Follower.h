#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <span>
#include <thread>

#include "engine/crypto/Sha256.h"

namespace engine {

// Hashes a buffer on a worker thread while its owner is still filling it, so that the digest of
// a download is ready as its last byte arrives and the receiving thread spends no time on it.
//
// The owner calls Follow() with the whole buffer so far each time it grows. Bytes given stay
// unchanged and where they are until the worker has read them: before the buffer moves (a
// vector outgrowing its room), CatchUp(). Not copyable; one owner thread calls in.
class Sha256Follower {
public:
    Sha256Follower();
    // Stops the worker; a digest not finished is dropped.
    ~Sha256Follower();
    Sha256Follower(const Sha256Follower&) = delete;
    Sha256Follower& operator=(const Sha256Follower&) = delete;

    // The buffer so far: its first bytes are those given before (hashed or not yet), the rest
    // are new. It may start elsewhere than before only after a CatchUp().
    void Follow(std::span<const std::byte> filled);
    // Waits until every byte given is hashed; the buffer may move afterwards.
    void CatchUp();
    // The digest of every byte given, once hashed; the follower starts again empty.
    Sha256Digest Finish();

private:
    void Run();

    Sha256Stream m_stream;  // the worker's alone while it runs
    std::mutex m_mutex;
    std::condition_variable m_wake;      // more bytes, or stop
    std::condition_variable m_caughtUp;  // the worker has reached m_end
    const std::byte* m_base = nullptr;
    size_t m_end = 0;     // bytes given
    size_t m_hashed = 0;  // bytes the worker has hashed
    size_t m_woken = 0;   // m_end when the worker was last woken
    bool m_stop = false;
    std::thread m_worker;  // last: starts once the rest is ready
};

}  // namespace engine
