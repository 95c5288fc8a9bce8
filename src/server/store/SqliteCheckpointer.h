#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/SqlConnection.h"

namespace server {

// Copies SQLite's write-ahead log into the database file on a thread of its own, so that no
// request waits for a checkpoint. Runs until destroyed, then checkpoints once more so the log
// left behind is short.
class SqliteCheckpointer {
public:
    explicit SqliteCheckpointer(std::unique_ptr<SqlConnection> connection);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

private:
    void Run();

    std::unique_ptr<SqlConnection> m_connection;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace server
