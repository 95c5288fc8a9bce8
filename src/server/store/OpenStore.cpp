#include "server/store/OpenStore.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>

#include "server/store/PostgresConnection.h"
#include "server/store/SqlStore.h"
#include "server/store/SqliteConnection.h"

namespace server {

namespace {
base::Result<std::unique_ptr<Store>> OpenSqlite(const std::string& location, size_t maxConnections,
                                                StoreCreation creation, int timeoutMs) {
    std::string path = location;
    std::string synchronous = "FULL";
    if (auto query = location.find('?'); query != std::string::npos) {
        path = location.substr(0, query);
        const std::string option = location.substr(query + 1);
        const std::string prefix = "synchronous=";
        if (option.rfind(prefix, 0) != 0) {
            return base::Error::Make(base::Error::Code::InvalidArgument,
                                     "unknown SQLite option: " + option);
        }
        synchronous = option.substr(prefix.size());
        for (auto& c : synchronous)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (synchronous != "FULL" && synchronous != "EXTRA" && synchronous != "NORMAL" &&
            synchronous != "OFF") {
            return base::Error::Make(base::Error::Code::InvalidArgument,
                                     "synchronous must be FULL, EXTRA, NORMAL or OFF");
        }
    }
    if (path.empty()) {
        return base::Error::Make(base::Error::Code::InvalidArgument, "empty SQLite path");
    }
    if (creation == StoreCreation::ExistingOnly) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) {
            return base::Error::Make(base::Error::Code::NotFound, "no SQLite database at " + path);
        }
    }
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            return base::Error::Make(base::Error::Code::IoError,
                                     "cannot create " + folder.string() + ": " + error.message());
        }
    }
    auto walSet = std::make_shared<std::atomic<bool>>(false);
    auto opened = SqlStore::Open(
        SqlStore::Dialect::Sqlite,
        [path, synchronous, walSet, timeoutMs]() -> base::Result<std::unique_ptr<SqlConnection>> {
            const auto journal = walSet->load() ? SqliteConnection::JournalSetup::AlreadyWal
                                                : SqliteConnection::JournalSetup::SwitchToWal;
            auto connection = SqliteConnection::Open(path, synchronous, journal, timeoutMs);
            if (!connection) return connection.error();
            walSet->store(true);
            return std::unique_ptr<SqlConnection>(std::move(connection).value());
        },
        maxConnections, timeoutMs);
    if (!opened) return opened.error();
    return std::unique_ptr<Store>(std::move(opened).value());
}

base::Result<std::unique_ptr<Store>> OpenPostgres(const std::string& url, size_t maxConnections,
                                                  int timeoutMs) {
    auto opened = SqlStore::Open(
        SqlStore::Dialect::Postgres,
        [url, timeoutMs]() -> base::Result<std::unique_ptr<SqlConnection>> {
            auto connection = PostgresConnection::Open(url, timeoutMs);
            if (!connection) return connection.error();
            return std::unique_ptr<SqlConnection>(std::move(connection).value());
        },
        maxConnections, timeoutMs);
    if (!opened) return opened.error();
    return std::unique_ptr<Store>(std::move(opened).value());
}
}  // namespace

base::Result<std::unique_ptr<Store>> OpenStore(const std::string& url, size_t maxConnections,
                                               StoreCreation creation, int timeoutMs) {
    if (url.rfind("sqlite:", 0) == 0) {
        return OpenSqlite(url.substr(7), maxConnections, creation, timeoutMs);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return OpenPostgres(url, maxConnections, timeoutMs);
    }
    return base::Error::Make(base::Error::Code::InvalidArgument,
                             "--db must start with sqlite: or postgresql://");
}

std::string RedactDatabaseUrl(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const auto at = url.find('@', scheme + 3);
    if (at == std::string::npos) return url;
    const auto colon = url.find(':', scheme + 3);
    if (colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon + 1) + "***" + url.substr(at);
}

}  // namespace server
