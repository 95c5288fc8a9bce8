#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace base {

// A few background threads, started once and kept, for short jobs the main thread must not
// wait on (hashing a download as it arrives, writing it to a cache): cheaper than starting a
// thread per job. Jobs start in the order posted. Destroying the pool runs what is still
// queued, then ends its threads. Post() may be called from any thread.
class WorkerThreads {
public:
    explicit WorkerThreads(size_t count);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // The process's pool: as many threads as cores, two to four.
    static WorkerThreads& Shared();

    void Post(std::function<void()> job);

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::vector<std::thread> m_threads;  // last: they start once the rest is ready
};

}  // namespace base
