#include "server/store/PostgresConnection.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <optional>

namespace server {

namespace {
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, ResultDeleter>;

// Beyond the statement's own limit, how long a silent server is waited for.
constexpr int GraceMs = 1000;

std::string RewritePlaceholders(std::string_view sql) {
    std::string text(sql);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '?' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) text[i] = '$';
    }
    return text;
}

std::string Trimmed(std::string message) {
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return message;
}

// Lost connections (a restart, a server gone) are Network: nothing of a statement that failed
// so is kept, and a transaction that had not begun may be tried again on a new connection.
base::Error ErrorOf(PGresult* result, pg_conn* connection, std::string_view what) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string code = state ? state : "";
    auto kind = base::Error::Code::IoError;
    if (code.rfind("23", 0) == 0) kind = base::Error::Code::BadData;
    if (code == "40001" || code == "40P01" || code == "55P03") kind = base::Error::Code::Timeout;
    if (code.rfind("08", 0) == 0 || code.rfind("57P0", 0) == 0 ||
        PQstatus(connection) == CONNECTION_BAD) {
        kind = base::Error::Code::Network;
    }
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    return base::Error::Make(kind, std::string(what) + ": " + Trimmed(message));
}

std::string WithParameter(const std::string& url, const std::string& name,
                          const std::string& value) {
    if (url.find(name + "=") != std::string::npos) return url;
    return url + (url.find('?') == std::string::npos ? "?" : "&") + name + "=" + value;
}
}  // namespace

base::Result<std::unique_ptr<PostgresConnection>> PostgresConnection::Open(const std::string& url,
                                                                           int timeoutMs) {
    // A database that does not answer must not hang a request (or /healthz) for minutes.
    std::string withTimeout =
        WithParameter(url, "connect_timeout", std::to_string(std::max(2, (timeoutMs + 999) / 1000)));
    withTimeout = WithParameter(withTimeout, "application_name", "tobirune-server");
    pg_conn* connection = PQconnectdb(withTimeout.c_str());
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        // libpq's message names host and port, never the password.
        std::string message = connection ? PQerrorMessage(connection) : "out of memory";
        PQfinish(connection);
        return base::Error::Make(base::Error::Code::Network,
                                 "cannot connect to PostgreSQL: " + Trimmed(message));
    }
    std::unique_ptr<PostgresConnection> opened(new PostgresConnection(connection, timeoutMs));
    auto status = opened->ExecuteScript("SET client_min_messages TO warning; SET statement_timeout = " +
                                        std::to_string(timeoutMs));
    if (!status) return status.error();
    return opened;
}

PostgresConnection::PostgresConnection(pg_conn* connection, int timeoutMs)
    : m_connection(connection), m_timeoutMs(timeoutMs) {}

PostgresConnection::~PostgresConnection() { PQfinish(m_connection); }

bool PostgresConnection::healthy() const {
    if (m_abandoned || PQstatus(m_connection) != CONNECTION_OK) return false;
    // Reading what waits on an idle connection does not block; a server that closed it leaves
    // an end of file there, which turns the status bad.
    if (PQtransactionStatus(m_connection) == PQTRANS_IDLE) PQconsumeInput(m_connection);
    return PQstatus(m_connection) == CONNECTION_OK;
}

base::Result<pg_result*> PostgresConnection::Await(std::string_view what) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs + GraceMs);
    PgResult last;
    std::optional<base::Error> failure;
    while (true) {
        while (PQisBusy(m_connection)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  deadline - Clock::now())
                                  .count();
            pollfd socket{PQsocket(m_connection), POLLIN, 0};
            const int ready = left > 0 ? ::poll(&socket, 1, static_cast<int>(left)) : 0;
            if (ready == 0) {
                // The server neither answered nor cancelled: this connection is given up.
                m_abandoned = true;
                return base::Error::Make(base::Error::Code::IoError,
                                         std::string(what) + ": PostgreSQL did not answer within " +
                                             std::to_string(m_timeoutMs + GraceMs) + " ms");
            }
            if ((ready < 0 && errno != EINTR) || (ready > 0 && !PQconsumeInput(m_connection))) {
                return ErrorOf(nullptr, m_connection, what);
            }
        }
        PgResult result(PQgetResult(m_connection));
        if (!result) break;
        const auto status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && !failure) {
            failure = ErrorOf(result.get(), m_connection, what);
        }
        last = std::move(result);
        if (PQstatus(m_connection) == CONNECTION_BAD) break;
    }
    if (failure) return *failure;
    if (!last) return ErrorOf(nullptr, m_connection, what);
    return last.release();
}

base::Result<std::vector<SqlRow>> PostgresConnection::Execute(std::string_view sql,
                                                              std::span<const SqlValue> params) {
    const std::string text = RewritePlaceholders(sql);
    std::vector<std::string> storage;
    storage.reserve(params.size());
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& param : params) {
        if (const auto* number = std::get_if<std::int64_t>(&param)) {
            storage.push_back(std::to_string(*number));
        } else {
            storage.push_back(std::get<std::string>(param));
        }
    }
    for (const auto& value : storage) values.push_back(value.c_str());
    if (!PQsendQueryParams(m_connection, text.c_str(), static_cast<int>(values.size()), nullptr,
                           values.data(), nullptr, nullptr, 0)) {
        return ErrorOf(nullptr, m_connection, "query");
    }
    auto awaited = Await("query");
    if (!awaited) return awaited.error();
    PgResult result(*awaited);
    std::vector<SqlRow> rows;
    const int count = PQntuples(result.get());
    const int fields = PQnfields(result.get());
    rows.reserve(count);
    for (int index = 0; index < count; ++index) {
        SqlRow row;
        row.columns.reserve(fields);
        for (int field = 0; field < fields; ++field) {
            if (PQgetisnull(result.get(), index, field)) {
                row.columns.emplace_back();
            } else {
                row.columns.emplace_back(std::string(PQgetvalue(result.get(), index, field),
                                                     PQgetlength(result.get(), index, field)));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

base::Status PostgresConnection::ExecuteScript(std::string_view sql) {
    std::string text(sql);
    if (!PQsendQuery(m_connection, text.c_str())) return ErrorOf(nullptr, m_connection, "script");
    auto awaited = Await("script");
    if (!awaited) return awaited.error();
    PQclear(*awaited);
    return base::Ok();
}

}  // namespace server
