#include "server/store/PostgresConnection.h"

#include <libpq-fe.h>

#include <cctype>

namespace server {

namespace {
struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, ResultDeleter>;

std::string RewritePlaceholders(std::string_view sql) {
    std::string text(sql);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '?' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) text[i] = '$';
    }
    return text;
}

base::Error ErrorOf(PGresult* result, pg_conn* connection, std::string_view what) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string code = state ? state : "";
    auto kind = base::Error::Code::IoError;
    if (code.rfind("23", 0) == 0) kind = base::Error::Code::BadData;
    if (code == "40001" || code == "40P01" || code == "55P03") kind = base::Error::Code::Timeout;
    std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return base::Error::Make(kind, std::string(what) + ": " + message);
}
}  // namespace

base::Result<std::unique_ptr<PostgresConnection>> PostgresConnection::Open(const std::string& url) {
    // A database that does not answer must not hang a request (or /healthz) for minutes.
    std::string withTimeout = url;
    if (url.find("connect_timeout=") == std::string::npos) {
        withTimeout += (url.find('?') == std::string::npos ? "?" : "&");
        withTimeout += "connect_timeout=5";
    }
    pg_conn* connection = PQconnectdb(withTimeout.c_str());
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        // libpq's message names host and port, never the password.
        std::string message = connection ? PQerrorMessage(connection) : "out of memory";
        PQfinish(connection);
        while (!message.empty() && message.back() == '\n') message.pop_back();
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot connect to PostgreSQL: " + message);
    }
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(connection));
}

PostgresConnection::PostgresConnection(pg_conn* connection) : m_connection(connection) {
    PgResult quiet(PQexec(m_connection, "SET client_min_messages TO warning"));
}

PostgresConnection::~PostgresConnection() { PQfinish(m_connection); }

bool PostgresConnection::healthy() const { return PQstatus(m_connection) == CONNECTION_OK; }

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
    PgResult result(PQexecParams(m_connection, text.c_str(), static_cast<int>(values.size()),
                                 nullptr, values.data(), nullptr, nullptr, 0));
    const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        return ErrorOf(result.get(), m_connection, "query");
    }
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
    PgResult result(PQexec(m_connection, text.c_str()));
    const auto status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        return ErrorOf(result.get(), m_connection, "script");
    }
    return base::Ok();
}

}  // namespace server
