#include "engine/crypto/Sha256Follower.h"

#include <algorithm>

namespace engine {
namespace {

// The worker is woken once this much is waiting, not for every small piece of a download.
constexpr size_t WakeBytes = 256 * 1024;
// It hashes at most this much between looks at the shared state, so CatchUp() waits little.
constexpr size_t StepBytes = 1024 * 1024;

}  // namespace

Sha256Follower::Sha256Follower() : m_worker([this] { Run(); }) {}

Sha256Follower::~Sha256Follower() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

void Sha256Follower::Follow(std::span<const std::byte> filled) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        m_base = filled.data();
        m_end = std::max(m_end, filled.size());
        wake = m_end - m_woken >= WakeBytes;
        if (wake) m_woken = m_end;
    }
    if (wake) m_wake.notify_one();
}

void Sha256Follower::CatchUp() {
    std::unique_lock lock(m_mutex);
    m_woken = m_end;
    lock.unlock();
    m_wake.notify_one();
    lock.lock();
    m_caughtUp.wait(lock, [this] { return m_hashed == m_end; });
}

Sha256Digest Sha256Follower::Finish() {
    CatchUp();
    std::lock_guard lock(m_mutex);
    m_base = nullptr;
    m_end = m_hashed = m_woken = 0;
    return m_stream.Finish();
}

void Sha256Follower::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_hashed < m_woken; });
        if (m_stop) return;
        const std::byte* base = m_base;
        const size_t from = m_hashed;
        const size_t to = std::min(m_end, from + StepBytes);
        lock.unlock();
        m_stream.Update({base + from, to - from});
        lock.lock();
        m_hashed = to;
        if (m_hashed == m_end) m_caughtUp.notify_all();
    }
}

}  // namespace engine
