#include "engine/crypto/Sha256Follower.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "base/WorkerThreads.h"

namespace engine {
namespace {

// A background job is asked for once this much waits, not for every small piece of a download.
constexpr size_t WakeBytes = 256 * 1024;
// Bytes hashed between looks at the shared state, so that a CatchUp() waits little.
constexpr size_t StepBytes = 1024 * 1024;

}  // namespace

struct Sha256Follower::Shared {
    std::mutex mutex;
    std::condition_variable idle;  // nobody is hashing
    Sha256Stream stream;           // used only by whoever has set `hashing`
    const std::byte* base = nullptr;
    size_t end = 0;     // bytes given
    size_t hashed = 0;  // bytes hashed
    bool queued = false;   // a background job is posted and has not ended
    bool hashing = false;  // a job or CatchUp() is hashing now
    bool stopped = false;  // the follower is gone

    // Hashes up to `end` with the lock held on entry and exit; the caller has set `hashing`.
    void HashToEnd(std::unique_lock<std::mutex>& lock) {
        while (hashed < end && !stopped) {
            const std::byte* from = base + hashed;
            const size_t to = std::min(end, hashed + StepBytes);
            const size_t length = to - hashed;
            lock.unlock();
            stream.Update({from, length});
            lock.lock();
            hashed = to;
        }
        hashing = false;
        idle.notify_all();
    }

    static void RunJob(const std::shared_ptr<Shared>& shared) {
        std::unique_lock lock(shared->mutex);
        shared->queued = false;
        // CatchUp() may be at it already, or the follower gone.
        if (shared->hashing || shared->stopped) return;
        shared->hashing = true;
        shared->HashToEnd(lock);
    }
};

Sha256Follower::Sha256Follower() : m_shared(std::make_shared<Shared>()) {}

Sha256Follower::~Sha256Follower() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->stopped = true;
    m_shared->idle.wait(lock, [this] { return !m_shared->hashing; });
}

void Sha256Follower::Follow(std::span<const std::byte> filled) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->base = filled.data();
    m_shared->end = std::max(m_shared->end, filled.size());
    if (m_shared->queued || m_shared->hashing || m_shared->end - m_shared->hashed < WakeBytes) {
        return;
    }
    m_shared->queued = true;
    base::WorkerThreads::Shared().Post([shared = m_shared] { Shared::RunJob(shared); });
}

void Sha256Follower::CatchUp() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->idle.wait(lock, [this] { return !m_shared->hashing; });
    // What no job has taken is hashed here, rather than waiting behind other work.
    m_shared->hashing = true;
    m_shared->HashToEnd(lock);
}

Sha256Digest Sha256Follower::Finish() {
    CatchUp();
    std::lock_guard lock(m_shared->mutex);
    m_shared->base = nullptr;
    m_shared->end = m_shared->hashed = 0;
    return m_shared->stream.Finish();
}

}  // namespace engine
