#include "base/BufferFollower.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "base/WorkerThreads.h"

namespace base {
namespace {

// A background job is asked for once this much waits, not for every small piece of a download.
constexpr size_t WakeBytes = 256 * 1024;
// Bytes consumed between looks at the shared state, so that a CatchUp() waits little.
constexpr size_t StepBytes = 512 * 1024;

}  // namespace

struct BufferFollower::Shared {
    explicit Shared(Consumer consume) : consumer(std::move(consume)) {}

    Consumer consumer;  // called only by whoever has set `consuming`
    std::mutex mutex;
    std::condition_variable idle;  // nobody is consuming
    const std::byte* base = nullptr;
    size_t end = 0;          // bytes given
    size_t consumed = 0;     // bytes consumed
    bool queued = false;     // a background job is posted and has not started
    bool consuming = false;  // a job or CatchUp() is at work now
    bool stopped = false;    // the follower is gone

    // Consumes up to `end`, with the lock held on entry and exit; the caller has set
    // `consuming`.
    void ConsumeToEnd(std::unique_lock<std::mutex>& lock) {
        while (consumed < end && !stopped) {
            const std::byte* from = base + consumed;
            const size_t to = std::min(end, consumed + StepBytes);
            const size_t length = to - consumed;
            lock.unlock();
            consumer({from, length});
            lock.lock();
            consumed = to;
        }
        consuming = false;
        idle.notify_all();
    }

    static void RunJob(const std::shared_ptr<Shared>& shared) {
        std::unique_lock lock(shared->mutex);
        shared->queued = false;
        // CatchUp() may be at it already, or the follower gone.
        if (shared->consuming || shared->stopped) return;
        shared->consuming = true;
        shared->ConsumeToEnd(lock);
    }
};

BufferFollower::BufferFollower(Consumer consumer)
    : m_shared(std::make_shared<Shared>(std::move(consumer))) {}

BufferFollower::~BufferFollower() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->stopped = true;
    m_shared->idle.wait(lock, [this] { return !m_shared->consuming; });
}

void BufferFollower::Follow(std::span<const std::byte> filled) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->base = filled.data();
    m_shared->end = std::max(m_shared->end, filled.size());
    if (m_shared->queued || m_shared->consuming || m_shared->end - m_shared->consumed < WakeBytes) {
        return;
    }
    m_shared->queued = true;
    WorkerThreads::Shared().Post([shared = m_shared] { Shared::RunJob(shared); });
}

void BufferFollower::CatchUp() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->idle.wait(lock, [this] { return !m_shared->consuming; });
    // What no job has taken is consumed here, rather than waiting behind other work.
    m_shared->consuming = true;
    m_shared->ConsumeToEnd(lock);
}

void BufferFollower::Restart() {
    CatchUp();
    std::lock_guard lock(m_shared->mutex);
    m_shared->base = nullptr;
    m_shared->end = m_shared->consumed = 0;
}

}  // namespace base
