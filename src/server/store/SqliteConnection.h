#pragma once

#include <memory>
#include <string>

#include "server/store/SqlConnection.h"

struct sqlite3;

namespace server {

// A connection to one SQLite file in WAL mode. `synchronous` is the PRAGMA value ("FULL" unless
// an operator lowers it: an acknowledged purchase must survive a power cut).
class SqliteConnection : public SqlConnection {
public:
    enum class JournalSetup { SwitchToWal, AlreadyWal, Num };

    // The WAL mode stays with the file, so only the first connection of a process switches to
    // it; doing so takes a lock that would make concurrent new connections wait. A statement
    // waits up to `busyTimeoutMs` for a lock another process holds.
    static base::Result<std::unique_ptr<SqliteConnection>> Open(const std::string& path,
                                                                const std::string& synchronous,
                                                                JournalSetup journal,
                                                                int busyTimeoutMs = 10000);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    base::Result<std::vector<SqlRow>> Execute(std::string_view sql,
                                              std::span<const SqlValue> params) override;
    base::Status ExecuteScript(std::string_view sql) override;
    bool healthy() const override { return m_db != nullptr; }

private:
    explicit SqliteConnection(sqlite3* db);
    base::Error MakeError(int code, std::string_view what) const;

    sqlite3* m_db;
};

}  // namespace server
