/*
 * Runs SQL on one sqlite3 handle and turns SQLite's codes into the store's errors. Open configures
 * the handle before handing it out. Execute then runs a single statement with bound values and
 * returns its rows as text, while ExecuteScript runs several without values and drops their rows.
 * Both report failures through MakeError, whose kind tells callers whether the cause was a lock.
 */
#include "server/store/SqliteConnection.h"

#include <sqlite3.h>

namespace server {

namespace {
// Finalizes on each return path of Execute; sqlite3_close refuses to close a handle that still has
// statements.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
}  // namespace

base::Result<std::unique_ptr<SqliteConnection>> SqliteConnection::Open(
    const std::string& path, const std::string& synchronous, JournalSetup journal,
    int busyTimeoutMs) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the handle, so no two threads may use one connection
    // at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open can still yield a handle, which holds the message and must be closed after
        // reading it.
        std::string message = "cannot open SQLite database " + path + ": " +
                              (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return base::Error::Make(base::Error::Code::IoError, message);
    }
    std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // The PRAGMA value was checked against a fixed list by the caller.
    const std::string journalPragma =
        journal == JournalSetup::SwitchToWal ? "PRAGMA journal_mode=WAL; " : "";
    // Checkpoints are run by the store's own thread, not inside some request's commit.
    auto status = connection->ExecuteScript(journalPragma + "PRAGMA synchronous=" + synchronous +
                                            "; PRAGMA wal_autocheckpoint=0;");
    if (!status) {
        // The first statement is where a file that is no database shows: say which file.
        auto error = status.error();
        error.message = "cannot open SQLite database " + path + ": " + error.message;
        return error;
    }
    return connection;
}

SqliteConnection::SqliteConnection(sqlite3* db) : m_db(db) {}

SqliteConnection::~SqliteConnection() { sqlite3_close(m_db); }

base::Error SqliteConnection::MakeError(int code, std::string_view what) const {
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, gives 5, SQLITE_BUSY. Timeout
    // is the kind on which SqlWriteBatcher retries its BEGIN.
    const int primary = code & 0xff;
    auto kind = base::Error::Code::IoError;
    if (primary == SQLITE_CONSTRAINT) kind = base::Error::Code::BadData;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) kind = base::Error::Code::Timeout;
    return base::Error::Make(kind, std::string(what) + ": " + sqlite3_errmsg(m_db));
}

base::Result<std::vector<SqlRow>> SqliteConnection::Execute(std::string_view sql,
                                                            std::span<const SqlValue> params) {
    sqlite3_stmt* raw = nullptr;
    // Compiles only the first statement in `sql`; text after it is ignored.
    int code = sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
    Statement statement(raw);
    if (code != SQLITE_OK) return MakeError(code, "prepare");
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            code = sqlite3_bind_int64(raw, index, *number);
        } else {
            const auto& text = std::get<std::string>(params[i]);
            code = sqlite3_bind_text(raw, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
        if (code != SQLITE_OK) return MakeError(code, "bind");
    }
    std::vector<SqlRow> rows;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        SqlRow row;
        const int count = sqlite3_column_count(raw);
        row.columns.reserve(count);
        for (int column = 0; column < count; ++column) {
            if (sqlite3_column_type(raw, column) == SQLITE_NULL) {
                row.columns.emplace_back();
            } else {
                // The text is fetched first because that may convert the value, and the byte count
                // then belongs to the converted form: integer 42 comes back as "42", 2 bytes.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, column));
                row.columns.emplace_back(
                    std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw, column))));
            }
        }
        rows.push_back(std::move(row));
    }
    // The loop also ends on an error; rows read before it are then dropped.
    if (code != SQLITE_DONE) return MakeError(code, "step");
    return rows;
}

base::Status SqliteConnection::ExecuteScript(std::string_view sql) {
    // sqlite3_exec needs a terminating NUL, which a string_view need not have.
    std::string text(sql);
    char* message = nullptr;
    const int code = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        std::string reason = message ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        auto error = MakeError(code, "exec");
        error.message = "exec: " + reason;
        return error;
    }
    return base::Ok();
}

}  // namespace server
