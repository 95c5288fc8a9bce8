#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "base/Result.h"
#include "server/store/SqlConnection.h"
#include "server/store/SqlConnectionPool.h"
#include "server/store/Store.h"

namespace server {

// Group commit for a database with one writer at a time (SQLite). Writes that arrive while a
// commit is in flight are committed together in the next transaction, each inside its own
// savepoint: a write that asks to be undone rolls back only itself, and every writer is answered
// only after the commit that holds its write is durable.
class SqlWriteBatcher {
public:
    // Returns true to keep its changes, false to roll back only its own savepoint.
    using Work = std::function<bool(SqlConnection&)>;

    // Borrows the pool; it must outlive the batcher.
    explicit SqlWriteBatcher(SqlConnectionPool& pool) : m_pool(pool) {}
    SqlWriteBatcher(const SqlWriteBatcher&) = delete;
    SqlWriteBatcher& operator=(const SqlWriteBatcher&) = delete;

    // Queues `work` for the next group commit and waits until it is committed. Fails when the
    // transaction that held it could not begin or commit; its changes are then not kept.
    base::Status Submit(const Work& work);
    // Writes and transactions committed so far (failed ones not counted).
    GroupCommitCounts counts() const {
        return {m_commits.load(std::memory_order_relaxed), m_writes.load(std::memory_order_relaxed)};
    }

private:
    struct Item;

    void RunBatch(const std::vector<Item*>& batch);

    SqlConnectionPool& m_pool;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Item*> m_queue;
    bool m_committing = false;  // some thread is committing a batch now
    std::atomic<std::uint64_t> m_commits{0}, m_writes{0};
};

}  // namespace server
