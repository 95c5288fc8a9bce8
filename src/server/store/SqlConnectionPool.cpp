#include "server/store/SqlConnectionPool.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace server {

SqlConnectionPool::Lease::~Lease() {
    if (m_pool) m_pool->Release(std::move(m_connection), m_failuresAtLease);
}

SqlConnectionPool::SqlConnectionPool(Connector connector, std::size_t maxConnections, int waitMs)
    : m_connector(std::move(connector)),
      m_maxConnections(std::max<std::size_t>(1, maxConnections)),
      m_waitMs(waitMs) {}

base::Result<SqlConnectionPool::Lease> SqlConnectionPool::Acquire() {
    std::uint64_t failures = 0;
    {
        std::unique_lock lock(m_mutex);
        // Every connection busy longer than a statement may take means a database in trouble:
        // the request fails rather than queue without end.
        if (!m_changed.wait_for(lock, std::chrono::milliseconds(m_waitMs),
                                [this] { return !m_idle.empty() || m_open < m_maxConnections; })) {
            return base::Error::Make(
                base::Error::Code::IoError,
                "no database connection came free within " + std::to_string(m_waitMs) + " ms");
        }
        // Idle connections the database closed meanwhile (a restart) are dropped here, so no
        // request is the one that finds out.
        while (!m_idle.empty()) {
            auto connection = std::move(m_idle.back());
            m_idle.pop_back();
            if (connection->healthy()) return Lease(*this, std::move(connection), m_failures);
            --m_open;
        }
        ++m_open;
        failures = m_failures;
    }
    auto connection = m_connector();
    if (!connection) {
        std::lock_guard lock(m_mutex);
        --m_open;
        m_changed.notify_one();
        return connection.error();
    }
    return Lease(*this, std::move(connection).value(), failures);
}

void SqlConnectionPool::Release(std::unique_ptr<SqlConnection> connection,
                                std::uint64_t failuresAtLease) {
    std::vector<std::unique_ptr<SqlConnection>> dropped;
    {
        std::lock_guard lock(m_mutex);
        const bool healthy = connection && connection->healthy();
        if (healthy && failuresAtLease == m_failures) {
            m_idle.push_back(std::move(connection));
            m_changed.notify_one();
            return;
        }
        --m_open;
        if (!healthy) {
            // A connection lost or gone silent means the database failed under it, and the idle
            // ones are likely in the same state: one that is silent too would cost its next
            // caller the whole timeout again. All of them make room for new connections, and so
            // do the ones out on a lease now, when they come back.
            ++m_failures;
            m_open -= m_idle.size();
            dropped = std::move(m_idle);
            m_idle.clear();
        }
        m_changed.notify_all();
    }
    // Closed outside the lock: saying goodbye to a silent server must not hold up the pool.
    connection.reset();
    dropped.clear();
}

}  // namespace server
