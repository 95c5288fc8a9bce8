#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "server/store/SqlConnection.h"

namespace server {

// Database connections shared by the request threads. At most `maxConnections` are open at once
// (a PostgreSQL server's max_connections is shared by all instances); a caller beyond that waits
// up to `waitMs` for one to come back. A connection that reports itself unhealthy is dropped when
// returned, and the idle ones with it (they met the same database), which makes room for new ones;
// so is every connection that was out on a lease at that moment, when it comes back, however
// healthy it looks (its server may be as silent as the one that failed).
class SqlConnectionPool {
public:
    using Connector = std::function<base::Result<std::unique_ptr<SqlConnection>>()>;

    // A borrowed connection; it goes back to the pool when the lease ends. The pool must outlive
    // its leases.
    class Lease {
    public:
        Lease(SqlConnectionPool& pool, std::unique_ptr<SqlConnection> connection,
              std::uint64_t failuresAtLease)
            : m_pool(&pool),
              m_connection(std::move(connection)),
              m_failuresAtLease(failuresAtLease) {}
        ~Lease();
        Lease(Lease&& other) noexcept
            : m_pool(std::exchange(other.m_pool, nullptr)),
              m_connection(std::move(other.m_connection)),
              m_failuresAtLease(other.m_failuresAtLease) {}
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        SqlConnection& operator*() { return *m_connection; }
        SqlConnection* operator->() { return m_connection.get(); }

    private:
        SqlConnectionPool* m_pool;
        std::unique_ptr<SqlConnection> m_connection;
        std::uint64_t m_failuresAtLease;
    };

    SqlConnectionPool(Connector connector, std::size_t maxConnections, int waitMs = 5000);
    SqlConnectionPool(const SqlConnectionPool&) = delete;
    SqlConnectionPool& operator=(const SqlConnectionPool&) = delete;

    // A healthy idle connection, or a new one while fewer than the maximum are open; otherwise
    // waits. Fails (IoError) when none came back in time, or when a new connection cannot be
    // opened.
    base::Result<Lease> Acquire();
    // A connection of its own, outside the pool's count (for background work).
    base::Result<std::unique_ptr<SqlConnection>> Connect() { return m_connector(); }

private:
    void Release(std::unique_ptr<SqlConnection> connection, std::uint64_t failuresAtLease);

    Connector m_connector;
    std::size_t m_maxConnections;
    int m_waitMs;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<SqlConnection>> m_idle;
    std::size_t m_open = 0;        // connections handed out or idle
    std::uint64_t m_failures = 0;  // connections found unhealthy on their return
};

}  // namespace server
