#pragma once

#include <memory>
#include <string>
#include <vector>

#include "server/testing/ServerProcess.h"

namespace server::testing {

// A temporary folder with a small catalogue, a content tree and a development TLS folder, and
// a server running on it (SQLite unless a database URL is given).
//
// Catalogue: elements 1248, 1035662088 (time), 1054629592 (favourability), 5001, 5002 (items),
// 6000 (none); products 1 (5001 x1), 2 (5002 x2), 3 (favourability x200); sets 1 (100 coins:
// product 1), 2 (50: products 1 and 2), 3 (10: product 3); starting gift 5001 x3, 5002 x1.
class TestWorld {
public:
    explicit TestWorld(const std::vector<std::string>& extraArgs = {},
                       const std::string& databaseUrl = "");
    ~TestWorld();

    // Starts (another) server on the same folder and database.
    std::unique_ptr<ServerProcess> StartServer(const std::vector<std::string>& extraArgs = {});

    ServerProcess& server() { return *m_server; }
    ApiClient Client() const { return ApiClient(m_server->port(), caPath()); }
    ApiClient ClientFor(const ServerProcess& server) const {
        return ApiClient(server.port(), caPath());
    }
    // Runs "tobirune-server admin --db URL ARGS..."; true on exit code 0.
    bool Admin(const std::vector<std::string>& args) const;

    std::string caPath() const { return m_dir + "/tls/ca.pem"; }
    const std::string& dir() const { return m_dir; }
    const std::string& databaseUrl() const { return m_databaseUrl; }
    std::string logPath() const { return m_dir + "/server.log"; }

    void RestartServer();
    void KillServer(int signal);

private:
    std::string m_dir;
    std::string m_databaseUrl;
    std::vector<std::string> m_extraArgs;
    std::unique_ptr<ServerProcess> m_server;
};

}  // namespace server::testing
