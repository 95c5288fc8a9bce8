#pragma once

#include <memory>
#include <string>

#include "server/store/SqlConnection.h"

struct pg_conn;
struct pg_result;

namespace server {

// A libpq connection. Statements are sent with their parameters apart, so parameters never
// enter the SQL text; ?N placeholders are rewritten to PostgreSQL's $N.
//
// Every statement is bounded by `timeoutMs`: the server cancels it then (statement_timeout, so
// a lock held elsewhere cannot hold a request), and a server that does not even answer that
// within a second more has the connection given up (healthy() turns false). Connecting is
// bounded the same way.
class PostgresConnection : public SqlConnection {
public:
    static base::Result<std::unique_ptr<PostgresConnection>> Open(const std::string& url,
                                                                   int timeoutMs);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    base::Result<std::vector<SqlRow>> Execute(std::string_view sql,
                                              std::span<const SqlValue> params) override;
    base::Status ExecuteScript(std::string_view sql) override;
    // Also notices a connection the server has closed since the last statement (a restart).
    bool healthy() const override;

private:
    PostgresConnection(pg_conn* connection, int timeoutMs);
    // Waits for the answers of the statement just sent and returns the last one (the caller
    // clears it), or why there is none: a refusal of any of them, a lost connection, no answer
    // in time.
    base::Result<pg_result*> Await(std::string_view what);

    pg_conn* m_connection;
    int m_timeoutMs;
    bool m_abandoned = false;  // a statement went unanswered past its time
};

}  // namespace server
