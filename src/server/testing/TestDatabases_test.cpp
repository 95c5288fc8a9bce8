// Helpers for the server tests (compiled only into the test program).
#include "server/testing/TestDatabases.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

namespace server::testing {

std::string UniqueName(const std::string& prefix) {
    static std::atomic<int> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return prefix + std::to_string(::getpid()) + "_" + std::to_string(now % 1000000007) + "_" +
           std::to_string(counter++);
}

std::string FreshPostgresUrl(std::string* why) {
    const char* base = std::getenv("TOBIRUNE_TEST_POSTGRES");
    if (!base || !*base) {
        if (why) *why = "TOBIRUNE_TEST_POSTGRES is not set (scripts/start-postgres.sh sets it)";
        return {};
    }
    PGconn* connection = PQconnectdb(base);
    if (PQstatus(connection) != CONNECTION_OK) {
        if (why) *why = std::string("cannot reach PostgreSQL: ") + PQerrorMessage(connection);
        PQfinish(connection);
        return {};
    }
    const std::string schema = UniqueName("t");
    PGresult* result = PQexec(connection, ("CREATE SCHEMA " + schema).c_str());
    const bool created = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    PQfinish(connection);
    if (!created) {
        if (why) *why = "cannot create a test schema";
        return {};
    }
    std::string url = base;
    url += (url.find('?') == std::string::npos ? "?" : "&");
    url += "options=-csearch_path%3D" + schema;
    return url;
}

}  // namespace server::testing
