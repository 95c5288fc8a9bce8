// A PostgreSQL that holds a lock, stops answering or drops every connection: each request fails
// within its time limit or goes on over a new connection.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "server/api/SettingsCache.h"
#include "server/store/OpenStore.h"
#include "server/store/PostgresConnection.h"
#include "server/store/SqlConnectionPool.h"
#include "server/testing/TestDatabases.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int TimeoutMs = 500;

class PostgresFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        m_url = testing::FreshPostgresUrl(&why);
        if (m_url.empty()) GTEST_SKIP() << why;
    }

    std::unique_ptr<PostgresConnection> Connect(const std::string& url) {
        auto connection = PostgresConnection::Open(url, TimeoutMs);
        EXPECT_TRUE(connection.ok()) << (connection.ok() ? "" : connection.error().message);
        return connection ? std::move(connection).value() : nullptr;
    }

    static double SecondsSince(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // The pool of `url`'s connections that the tests below use.
    std::unique_ptr<SqlConnectionPool> Pool(int maxConnections) {
        return std::make_unique<SqlConnectionPool>(
            [this]() -> base::Result<std::unique_ptr<SqlConnection>> {
                auto connection = PostgresConnection::Open(m_url, TimeoutMs);
                if (!connection) return connection.error();
                return std::unique_ptr<SqlConnection>(std::move(connection).value());
            },
            maxConnections, TimeoutMs);
    }

    // A store whose connections carry `name` as their application name, so a test finds them.
    base::Result<std::unique_ptr<Store>> NamedStore(const std::string& name, size_t connections) {
        return OpenStore(m_url + "&application_name=" + name, connections,
                         StoreCreation::CreateIfMissing, TimeoutMs);
    }

    static pid_t BackendOf(SqlConnection& connection) {
        auto pid = connection.Execute("SELECT pg_backend_pid()", {});
        return pid.ok() ? static_cast<pid_t>(pid->at(0).Integer(0)) : 0;
    }

    std::string m_url;
};

TEST_F(PostgresFaultsTest, AStatementWaitingOnAnotherSessionsLockFailsInTime) {
    auto holder = Connect(m_url);
    auto waiter = Connect(m_url);
    ASSERT_TRUE(holder && waiter);
    ASSERT_TRUE(
        holder->ExecuteScript("CREATE TABLE locked (id INT PRIMARY KEY, n INT); "
                              "INSERT INTO locked VALUES (1, 0)"));
    ASSERT_TRUE(holder->ExecuteScript("BEGIN; UPDATE locked SET n = 1 WHERE id = 1"));

    const auto start = Clock::now();
    auto blocked = waiter->Execute("UPDATE locked SET n = 2 WHERE id = 1", {});
    ASSERT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.error().code, base::Error::Code::IoError) << blocked.error().message;
    EXPECT_LT(SecondsSince(start), 3.0);
    // Cancelled by the server, the connection stays good for the next request.
    EXPECT_TRUE(waiter->healthy());
    EXPECT_TRUE(waiter->Execute("SELECT 1", {}).ok());
    ASSERT_TRUE(holder->ExecuteScript("ROLLBACK"));
}

TEST_F(PostgresFaultsTest, ABackendThatStopsAnsweringIsGivenUpInTime) {
    auto stuck = Connect(m_url);
    auto other = Connect(m_url);
    ASSERT_TRUE(stuck && other);
    auto pid = stuck->Execute("SELECT pg_backend_pid()", {});
    ASSERT_TRUE(pid.ok());
    const pid_t backend = static_cast<pid_t>(pid->at(0).Integer(0));
    if (::kill(backend, SIGSTOP) != 0) GTEST_SKIP() << "cannot signal the PostgreSQL backend";

    const auto start = Clock::now();
    auto silent = stuck->Execute("SELECT 1", {});
    const double waited = SecondsSince(start);
    ::kill(backend, SIGCONT);
    ASSERT_FALSE(silent.ok());
    EXPECT_NE(silent.error().message.find("did not answer"), std::string::npos)
        << silent.error().message;
    EXPECT_LT(waited, 4.0);
    EXPECT_FALSE(stuck->healthy());
    // Other sessions were served all along.
    EXPECT_TRUE(other->Execute("SELECT 1", {}).ok());
}

// Every backend behind the pool stops: the caller that finds one silent waits out the timeout,
// and the next one is served over a new connection, not another silent idle one.
TEST_F(PostgresFaultsTest, APoolGivesUpItsIdleConnectionsWithTheFirstSilentOne) {
    auto pooled = Pool(4);
    SqlConnectionPool& pool = *pooled;
    std::vector<pid_t> backends;
    {
        std::vector<SqlConnectionPool::Lease> leases;
        for (int i = 0; i < 3; ++i) {
            auto lease = pool.Acquire();
            ASSERT_TRUE(lease.ok()) << lease.error().message;
            auto pid = (**lease).Execute("SELECT pg_backend_pid()", {});
            ASSERT_TRUE(pid.ok());
            backends.push_back(static_cast<pid_t>(pid->at(0).Integer(0)));
            leases.push_back(std::move(lease).value());
        }
    }
    bool stopped = true;
    for (const pid_t backend : backends) stopped = ::kill(backend, SIGSTOP) == 0 && stopped;
    // Nothing between the stop and the continue may leave the test early.
    auto run = [&pool]() -> base::Result<std::vector<SqlRow>> {
        auto lease = pool.Acquire();
        if (!lease) return lease.error();
        return (**lease).Execute("SELECT 1", {});
    };
    std::optional<base::Result<std::vector<SqlRow>>> silent, served;
    if (stopped) {
        silent.emplace(run());
        served.emplace(run());
    }
    for (const pid_t backend : backends) ::kill(backend, SIGCONT);
    if (!stopped) GTEST_SKIP() << "cannot signal the PostgreSQL backends";
    ASSERT_FALSE(silent->ok());
    EXPECT_NE(silent->error().message.find("did not answer"), std::string::npos)
        << silent->error().message;
    EXPECT_TRUE(served->ok()) << served->error().message;
}

TEST_F(PostgresFaultsTest, TheStoreGoesOnOverNewConnectionsWhenTheServerDropsItsOwn) {
    // Its own application name, so that only this store's connections are dropped.
    const std::string name = testing::UniqueName("faults");
    auto store = NamedStore(name, 4);
    ASSERT_TRUE(store.ok()) << store.error().message;
    ASSERT_TRUE((*store)->CreateUser({"u1", "s1", "hash", "code"}));
    ASSERT_TRUE((*store)->GrantCoins("u1", 100, false).ok());

    auto admin = Connect(m_url);
    ASSERT_TRUE(admin);
    auto dropped = admin->Execute(
        "SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = ?1",
        std::vector<SqlValue>{name});
    ASSERT_TRUE(dropped.ok());
    ASSERT_GE(dropped->at(0).Integer(0), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // The first read and the first write after it both succeed.
    auto coins = (*store)->ReadCoins("u1");
    ASSERT_TRUE(coins.ok()) << coins.error().message;
    EXPECT_EQ(coins->coin, 100);
    auto spent = (*store)->SpendCoins("u1", 30);
    ASSERT_TRUE(spent.ok()) << spent.error().message;
    ASSERT_TRUE(spent->has_value());
    EXPECT_EQ((**spent).coin, 70);
}

// A connection out on a lease while another one is found silent comes back looking healthy (it
// sent nothing since), but its server may be as silent: it is not handed out again.
TEST_F(PostgresFaultsTest, AConnectionOutWhileAnotherFailedIsNotHandedOutAgain) {
    auto pool = Pool(4);
    auto silent = pool->Acquire();
    auto out = pool->Acquire();
    ASSERT_TRUE(silent.ok() && out.ok());
    const pid_t backends[] = {BackendOf(**silent), BackendOf(**out)};
    bool stopped = true;
    for (const pid_t backend : backends)
        stopped = backend && ::kill(backend, SIGSTOP) == 0 && stopped;
    std::optional<base::Result<std::vector<SqlRow>>> failed, served;
    if (stopped) {
        failed.emplace((**silent).Execute("SELECT 1", {}));
        { auto returned = std::move(silent).value(); }
        { auto returned = std::move(out).value(); }
        auto next = pool->Acquire();
        served.emplace(next ? (**next).Execute("SELECT 1", {})
                            : base::Result<std::vector<SqlRow>>(next.error()));
    }
    for (const pid_t backend : backends) ::kill(backend, SIGCONT);
    if (!stopped) GTEST_SKIP() << "cannot signal the PostgreSQL backends";
    ASSERT_FALSE(failed->ok());
    // Over the stopped connection it would have failed after waiting out the timeout.
    EXPECT_TRUE(served->ok()) << served->error().message;
}

// The request that refreshes the settings and finds the database silent has waited out the
// timeout once: it fails then, instead of going on to wait again for its own work. Once the
// database answers again the settings are read afresh.
TEST_F(PostgresFaultsTest, ASettingsRefreshThatFindsTheDatabaseSilentFailsItsRequestOnly) {
    const std::string name = testing::UniqueName("settings");
    auto store = NamedStore(name, 1);
    ASSERT_TRUE(store.ok()) << store.error().message;
    SettingsCache settings(**store, std::chrono::milliseconds(1));
    ASSERT_TRUE(settings.Get().ok());
    auto admin = Connect(m_url);
    ASSERT_TRUE(admin);
    auto pids = admin->Execute("SELECT pid FROM pg_stat_activity WHERE application_name = ?1",
                               std::vector<SqlValue>{name});
    ASSERT_TRUE(pids.ok() && !pids->empty());
    std::vector<pid_t> backends;
    bool stopped = true;
    for (const auto& row : *pids) {
        backends.push_back(static_cast<pid_t>(row.Integer(0)));
        stopped = ::kill(backends.back(), SIGSTOP) == 0 && stopped;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::optional<base::Result<ServerSettings>> refreshed;
    if (stopped) refreshed.emplace(settings.Get());
    for (const pid_t backend : backends) ::kill(backend, SIGCONT);
    if (!stopped) GTEST_SKIP() << "cannot signal the PostgreSQL backends";
    ASSERT_FALSE(refreshed->ok());
    EXPECT_NE(refreshed->error().message.find("did not answer"), std::string::npos)
        << refreshed->error().message;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto again = settings.Get();
    EXPECT_TRUE(again.ok()) << again.error().message;
}

}  // namespace
}  // namespace server
