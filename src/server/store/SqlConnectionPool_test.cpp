/*
 * Runs the pool against real SQLite files, once with eight threads competing for two connections
 * and once with its single connection held too long. Each test works in its own temporary folder,
 * where the connector passed to the pool opens the database. Counters or elapsed time then show
 * whether the pool kept its limits.
 */
#include "server/store/SqlConnectionPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
                // Counted after Acquire and uncounted before the lease ends, so leased can lag
                // behind the real number of leases but not exceed it.
                const int now = ++leased;
                // A failed exchange reloads most, so the loop ends once this count is stored or
                // another thread has stored one at least as high.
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
    // The 160 leases of the eight threads fit in two opened connections only if returned ones are
    // reused.
    EXPECT_LE(opened, 2);
    std::filesystem::remove_all(folder);
}

// With every connection lent out for longer than a statement may take, a caller gives up in
// time instead of queueing without end, and is served once one comes back.
TEST(SqlConnectionPoolTest, AWaitForAFreeConnectionIsBounded) {
    const auto folder =
        std::filesystem::temp_directory_path() / testing::UniqueName("tobirune-pool-");
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "pool.db").string();
    SqlConnectionPool pool(
        [&]() -> base::Result<std::unique_ptr<SqlConnection>> {
            auto connection =
                SqliteConnection::Open(path, "NORMAL", SqliteConnection::JournalSetup::SwitchToWal);
            if (!connection) return connection.error();
            return std::unique_ptr<SqlConnection>(std::move(connection).value());
        },
        1, 200);
    {
        auto held = pool.Acquire();
        ASSERT_TRUE(held.ok());
        const auto start = std::chrono::steady_clock::now();
        // This same thread holds the only connection, so nothing but the 200 ms limit can end the
        // wait.
        auto refused = pool.Acquire();
        const auto waited = std::chrono::steady_clock::now() - start;
        ASSERT_FALSE(refused.ok());
        EXPECT_NE(refused.error().message.find("came free"), std::string::npos);
        // Shows that the call waited instead of failing at once; the bound sits below 200 ms to
        // allow for timer inaccuracy.
        EXPECT_GE(waited, std::chrono::milliseconds(150));
        EXPECT_LT(waited, std::chrono::seconds(2));
    }
    // The held lease ended with the block above, so its connection is idle again.
    EXPECT_TRUE(pool.Acquire().ok());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server
