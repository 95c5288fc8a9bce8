#include "server/store/SqlConnectionPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/store/SqliteConnection.h"
#include "server/testing/TestDatabases.h"

namespace server {
namespace {

// Many threads leasing at once never hold more connections than the limit, and returned
// connections are reused rather than opened anew.
TEST(SqlConnectionPoolTest, NeverOpensMoreThanTheLimit) {
    const auto folder =
        std::filesystem::temp_directory_path() / testing::UniqueName("tobirune-pool-");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "pool.db").string();
    std::atomic<int> opened{0};
    SqlConnectionPool pool(
        [&]() -> base::Result<std::unique_ptr<SqlConnection>> {
            ++opened;
            auto connection =
                SqliteConnection::Open(path, "NORMAL",
                                       opened == 1 ? SqliteConnection::JournalSetup::SwitchToWal
                                                   : SqliteConnection::JournalSetup::AlreadyWal);
            if (!connection) return connection.error();
            return std::unique_ptr<SqlConnection>(std::move(connection).value());
        },
        2);
    std::atomic<int> leased{0};
    std::atomic<int> mostLeased{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 20; ++j) {
                auto lease = pool.Acquire();
                if (!lease) {
                    ++failures;
                    continue;
                }
                const int now = ++leased;
                for (int most = mostLeased;
                     now > most && !mostLeased.compare_exchange_weak(most, now);) {
                }
                if (!(**lease).Execute("SELECT 1", {})) ++failures;
                --leased;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_LE(mostLeased, 2);
    EXPECT_LE(opened, 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server
