#pragma once

#include <memory>
#include <string>

#include "server/store/SqlConnection.h"

struct pg_conn;

namespace server {

// A libpq connection. Statements are sent with PQexecParams, so parameters never enter the
// SQL text; ?N placeholders are rewritten to PostgreSQL's $N.
class PostgresConnection : public SqlConnection {
public:
    static base::Result<std::unique_ptr<PostgresConnection>> Open(const std::string& url);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    base::Result<std::vector<SqlRow>> Execute(std::string_view sql,
                                              std::span<const SqlValue> params) override;
    base::Status ExecuteScript(std::string_view sql) override;
    bool healthy() const override;

private:
    explicit PostgresConnection(pg_conn* connection);

    pg_conn* m_connection;
};

}  // namespace server
