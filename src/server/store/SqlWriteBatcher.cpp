/*
 * Lets waiting threads commit for one another. Each submitter queues its item under the mutex;
 * whichever finds no commit running takes a batch, runs it with the mutex released, then marks its
 * items done and wakes the rest. A refusal undoes one item's savepoint, while a failing
 * transaction statement ends the batch with the same error for all its items.
 */
#include "server/store/SqlWriteBatcher.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace server {
namespace {

constexpr int MaxAttempts = 8;
// Writes committed together at most; bounds how long one transaction holds the write lock.
constexpr std::size_t MaxBatch = 64;

}  // namespace

// Sits on the submitter's stack, so Submit must not return before `done`. `error` is written
// without the mutex but read only once `done`, set under it, is seen.
struct SqlWriteBatcher::Item {
    const Work* work = nullptr;
    bool done = false;
    std::optional<base::Error> error;
};

base::Status SqlWriteBatcher::Submit(const Work& work) {
    Item item;
    item.work = &work;
    std::unique_lock lock(m_mutex);
    m_queue.push_back(&item);
    while (!item.done) {
        if (m_committing) {
            m_changed.wait(lock);
            continue;
        }
        // No commit in flight: this thread commits everything queued so far, its own item
        // included.
        m_committing = true;
        std::vector<Item*> batch;
        // With 70 queued, 64 go now and 6 stay; a submitter among the 6 goes round the loop again.
        const std::size_t count = std::min<std::size_t>(m_queue.size(), MaxBatch);
        batch.assign(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(count));
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(count));
        lock.unlock();
        RunBatch(batch);
        lock.lock();
        for (auto* done : batch) done->done = true;
        m_committing = false;
        m_changed.notify_all();
    }
    if (item.error) return *item.error;
    return base::Ok();
}

void SqlWriteBatcher::RunBatch(const std::vector<Item*>& batch) {
    auto failAll = [&batch](const base::Error& error) {
        for (auto* item : batch) item->error = error;
    };
    auto lease = m_pool.Acquire();
    if (!lease) return failAll(lease.error());
    SqlConnection& connection = **lease;
    base::Status begun = connection.ExecuteScript("BEGIN IMMEDIATE");
    // Eight tries in all, with sleeps doubling from 4 to 256 ms between them, about half a second
    // together.
    for (int attempt = 1;
         !begun && begun.error().code == base::Error::Code::Timeout && attempt < MaxAttempts;
         ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2 << attempt));
        begun = connection.ExecuteScript("BEGIN IMMEDIATE");
    }
    if (!begun) return failAll(begun.error());
    for (auto* item : batch) {
        if (auto status = connection.ExecuteScript("SAVEPOINT request"); !status) {
            (void)connection.ExecuteScript("ROLLBACK");
            return failAll(status.error());
        }
        const bool keep = (*item->work)(connection);
        // ROLLBACK TO leaves the savepoint open, so RELEASE must follow before the next item
        // reuses the name. A false return is no error: Submit still answers Ok.
        auto status = connection.ExecuteScript(keep ? "RELEASE request"
                                                    : "ROLLBACK TO request; RELEASE request");
        if (!status) {
            (void)connection.ExecuteScript("ROLLBACK");
            return failAll(status.error());
        }
    }
    if (auto status = connection.ExecuteScript("COMMIT"); !status) {
        (void)connection.ExecuteScript("ROLLBACK");
        return failAll(status.error());
    }
    m_commits.fetch_add(1, std::memory_order_relaxed);
    m_writes.fetch_add(batch.size(), std::memory_order_relaxed);
}

}  // namespace server
