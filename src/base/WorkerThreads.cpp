#include "base/WorkerThreads.h"

#include <algorithm>

namespace base {

WorkerThreads::WorkerThreads(size_t count) {
    m_threads.reserve(count);
    for (size_t i = 0; i < count; ++i) m_threads.emplace_back([this] { Run(); });
}

WorkerThreads::~WorkerThreads() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads) thread.join();
}

WorkerThreads& WorkerThreads::Shared() {
    static WorkerThreads pool(std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 4));
    return pool;
}

void WorkerThreads::Post(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void WorkerThreads::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // Queued jobs run even when stopping: their owners may be waiting for them.
        if (m_jobs.empty()) return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // what it holds goes before the lock is taken again
        lock.lock();
    }
}

}  // namespace base
