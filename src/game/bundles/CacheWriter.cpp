/*
 * Runs cache stores as tasks on the shared worker threads and keeps a name and a future for each
 * in `m_pending`. Finished entries leave that list only through Collect, which isBusy, the waits
 * and Drain all reach, so a failed store is logged at the next such call rather than when it
 * fails.
 */
#include "game/bundles/CacheWriter.h"

#include <chrono>

#include "base/Log.h"
#include "base/WorkerThreads.h"
#include "engine/assets/BundleCache.h"

namespace game {

void CacheWriter::Store(engine::BundleCache& cache, std::string name, std::string hash,
                        std::shared_ptr<const engine::Bytes> bytes) {
    // A packaged_task can only be moved; holding it by shared_ptr keeps the posted lambda
    // copyable. `name` is copied into the task because the pending entry takes the original below.
    auto task = std::make_shared<std::packaged_task<base::Status()>>(
        [&cache, name, hash = std::move(hash), bytes = std::move(bytes)] {
            return cache.StoreVerified(name, hash, *bytes);
        });
    m_pending.push_back({std::move(name), task->get_future()});
    base::WorkerThreads::Shared().Post([task] { (*task)(); });
}

bool CacheWriter::isBusy(std::string_view name) {
    Collect(false);
    for (const auto& pending : m_pending) {
        if (pending.name == name) return true;
    }
    return false;
}

bool CacheWriter::WaitFor(std::chrono::milliseconds timeout) { return Await({}, timeout); }

bool CacheWriter::WaitFor(std::string_view name, std::chrono::milliseconds timeout) {
    return Await(name, timeout);
}

// One deadline covers all the waits: with 16 ms and a first store that takes 10, the second gets
// the remaining 6.
bool CacheWriter::Await(std::string_view name, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (const auto& pending : m_pending) {
        if (!name.empty() && pending.name != name) continue;
        if (pending.done.wait_until(until) != std::future_status::ready) break;
    }
    if (!name.empty()) return isBusy(name);
    Collect(false);
    return !m_pending.empty();
}

void CacheWriter::Drain() { Collect(true); }

void CacheWriter::Collect(bool wait) {
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const bool ready =
            wait || it->done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (!ready) {
            ++it;
            continue;
        }
        // get() empties the future, so the entry must be erased in the same pass.
        if (auto status = it->done.get(); !status) {
            base::Log::Warning("bundle cache: " + it->name +
                               " not stored: " + status.error().message);
        }
        it = m_pending.erase(it);
    }
}

}  // namespace game
