#include "server/store/SqliteCheckpointer.h"

#include <chrono>

namespace server {

SqliteCheckpointer::SqliteCheckpointer(std::unique_ptr<SqlConnection> connection)
    : m_connection(std::move(connection)), m_thread([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        m_wake.wait_for(lock, std::chrono::milliseconds(200));
        if (m_stopping) break;
        lock.unlock();
        // PASSIVE never blocks writers; when readers keep it from catching up and the log has
        // grown large, a TRUNCATE checkpoint waits for them once and resets the log.
        auto rows = m_connection->Execute("PRAGMA wal_checkpoint(PASSIVE)", {});
        if (rows && !rows->empty() && rows->front().Integer(1) > 20000 &&
            rows->front().Integer(2) < rows->front().Integer(1)) {
            (void)m_connection->Execute("PRAGMA wal_checkpoint(TRUNCATE)", {});
        }
        lock.lock();
    }
    lock.unlock();
    (void)m_connection->Execute("PRAGMA wal_checkpoint(PASSIVE)", {});
}

}  // namespace server
