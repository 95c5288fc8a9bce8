// Test helpers (compiled only into the test program).
#include "server/testing/TestWorld.h"

#include <filesystem>
#include <fstream>

#include "server/testing/TestDatabases.h"

namespace server::testing {

namespace {
// Catalogue given to the servers started here. Its ids refer to one another: set 2 lists products
// 1 and 2, which are one of element 5001 and two of element 5002 for a price of 50.
constexpr const char* CatalogueJson = R"({
  "elements": [
    {"element_id": 1248, "type": "time"},
    {"element_id": 1035662088, "type": "time"},
    {"element_id": 1054629592, "type": "favorability"},
    {"element_id": 5001, "type": "item"},
    {"element_id": 5002, "type": "item"},
    {"element_id": 6000, "type": "none"}
  ],
  "products": [
    {"product_id": 1, "element_id": 5001, "count": 1},
    {"product_id": 2, "element_id": 5002, "count": 2},
    {"product_id": 3, "element_id": 1054629592, "count": 200}
  ],
  "product_sets": [
    {"set_id": 1, "product_type": 0, "price": 100, "product_ids": [1]},
    {"set_id": 2, "product_type": 1, "price": 50, "product_ids": [1, 2]},
    {"set_id": 3, "product_type": 0, "price": 10, "product_ids": [3]}
  ],
  "starting_gift": [
    {"element_id": 5001, "count": 3},
    {"element_id": 5002, "count": 1}
  ]
})";

// Creates the parent folders first because ofstream does not. The stream is a temporary, so the
// file is closed when the statement ends.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

// The files are written before the server starts, since its command line points at them.
TestWorld::TestWorld(const std::vector<std::string>& extraArgs, const std::string& databaseUrl)
    : m_extraArgs(extraArgs) {
    namespace fs = std::filesystem;
    m_dir = (fs::temp_directory_path() / UniqueName("tobirune-world-")).string();
    fs::create_directories(m_dir);
    // The default database lies inside m_dir and goes away with it; a database passed by URL is
    // not removed by the destructor.
    m_databaseUrl = databaseUrl.empty() ? "sqlite:" + m_dir + "/db/tobirune.db" : databaseUrl;
    Write(fs::path(m_dir) / "catalogue.json", CatalogueJson);
    Write(fs::path(m_dir) / "content/AssetBundle/1/Android/AssetBundleMap.json",
          R"({"bundles":[]})");
    // Sits beside the folder passed as --content, so no path that stays within that folder reaches
    // it.
    Write(fs::path(m_dir) / "secret.txt", "outside the content folder");
    m_server = StartServer(m_extraArgs);
}

// Drops the server before deleting the folder it works in. The error_code overload keeps a failed
// removal from throwing out of the destructor.
TestWorld::~TestWorld() {
    m_server.reset();
    std::error_code error;
    std::filesystem::remove_all(m_dir, error);
}

std::unique_ptr<ServerProcess> TestWorld::StartServer(const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {"--dev-tls",   m_dir + "/tls",    "--db",
                                     m_databaseUrl, "--catalogue",     m_dir + "/catalogue.json",
                                     "--content",   m_dir + "/content"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return std::make_unique<ServerProcess>(args, logPath());
}

// Works on the same database URL as the server; true means the tool exited with 0.
bool TestWorld::Admin(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"admin", "--db", m_databaseUrl};
    all.insert(all.end(), args.begin(), args.end());
    return ServerProcess::RunTool(all) == 0;
}

void TestWorld::RestartServer() {
    // Assigning alone would start the new server while the old one still existed, both on the same
    // database.
    m_server.reset();
    m_server = StartServer(m_extraArgs);
}

void TestWorld::KillServer(int signal) { m_server->Kill(signal); }

}  // namespace server::testing
