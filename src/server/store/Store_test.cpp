#include "server/store/Store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/store/OpenStore.h"
#include "server/store/SqliteConnection.h"
#include "server/testing/TestDatabases.h"

namespace server {
namespace {

struct SqliteBackend {
    static std::string Url(std::string*) {
        const auto folder =
            std::filesystem::temp_directory_path() / testing::UniqueName("tobirune-store-");
        return "sqlite:" + (folder / "store.db").string();
    }
};

struct PostgresBackend {
    static std::string Url(std::string* why) { return testing::FreshPostgresUrl(why); }
};

template <typename Backend>
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        m_url = Backend::Url(&why);
        if (m_url.empty()) GTEST_SKIP() << why;
        auto store = OpenStore(m_url);
        ASSERT_TRUE(store.ok()) << store.error().message;
        m_store = std::move(store).value();
    }

    void TearDown() override {
        m_store.reset();
        if (m_url.rfind("sqlite:", 0) == 0) {
            std::filesystem::remove_all(std::filesystem::path(m_url.substr(7)).parent_path());
        }
    }

    StoredUser MakeUser(const std::string& name) {
        StoredUser user{name, "simple-" + name, "hash-" + name, "CODE-" + name};
        auto status = m_store->CreateUser(user);
        EXPECT_TRUE(status.ok()) << (status.ok() ? "" : status.error().message);
        return user;
    }

    std::string m_url;
    std::unique_ptr<Store> m_store;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
class BackendNames {
public:
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, SqliteBackend> ? "Sqlite" : "Postgres";
    }
};
TYPED_TEST_SUITE(StoreTest, Backends, BackendNames);

ElementRule NonNegative() {
    return [](std::int32_t, std::int64_t before,
              std::int64_t amount) -> std::optional<wire::ErrorCode> {
        if (before + amount < 0) return wire::ErrorCode::ElementInvalidUpdate;
        return std::nullopt;
    };
}

TYPED_TEST(StoreTest, CreatesFindsAndRefusesDuplicateUsers) {
    auto user = this->MakeUser("alice");
    auto found = this->m_store->FindUser("alice");
    ASSERT_TRUE(found.ok());
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->accessKeyHash, "hash-alice");
    auto bySimple = this->m_store->FindUserBySimpleId("simple-alice");
    ASSERT_TRUE(bySimple.ok() && bySimple->has_value());
    EXPECT_EQ((*bySimple)->userId, "alice");
    EXPECT_FALSE(this->m_store->FindUser("nobody")->has_value());

    auto duplicate = this->m_store->CreateUser({"alice2", "simple-alice", "h", "c"});
    ASSERT_FALSE(duplicate.ok());
    EXPECT_EQ(duplicate.error().code, base::Error::Code::BadData);

    // A transfer code works once: the second replacement with the old code finds it changed.
    EXPECT_TRUE(*this->m_store->ReplaceCredentials("alice", "CODE-alice", "hash2", "NEW"));
    EXPECT_FALSE(*this->m_store->ReplaceCredentials("alice", "CODE-alice", "hash3", "NEWER"));
    EXPECT_EQ((*this->m_store->FindUser("alice"))->accessKeyHash, "hash2");
}

TYPED_TEST(StoreTest, CoresReplaceByPairAndStayWithTheirOwner) {
    this->MakeUser("u1");
    this->MakeUser("u2");
    const std::string name = R"({"name":"ゆき","nickname":"ユキちゃん"})";
    ASSERT_TRUE(this->m_store->PutCores("u1", {{"Name", "old"}, {"Story", "{}"}}).ok());
    ASSERT_TRUE(this->m_store->PutCores("u1", {{"Name", name}}).ok());
    ASSERT_TRUE(this->m_store->PutCores("u2", {{"Name", "other"}}).ok());

    auto all = this->m_store->ReadCores("u1");
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 2u);
    EXPECT_EQ((*all)[0], (wire::DbCore{"u1", "Name", name}));
    EXPECT_EQ((*all)[1], (wire::DbCore{"u1", "Story", "{}"}));

    auto some = this->m_store->ReadCoresByKeys("u1", {"Story", "Missing"});
    ASSERT_TRUE(some.ok());
    ASSERT_EQ(some->size(), 1u);
    EXPECT_EQ((*some)[0].secondKey, "Story");
    EXPECT_EQ((*this->m_store->ReadCoresByKeys("u2", {"Name"}))[0].value, "other");
}

TYPED_TEST(StoreTest, ElementListIsAllOrNothing) {
    this->MakeUser("e");
    auto first =
        this->m_store->AddElements("e", {{5001, 3}, {1248, 100}}, NonNegative(), GiftClaim::None);
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_FALSE(first->refusal);
    EXPECT_EQ(first->totals, (std::vector<wire::DbElement>{{5001, 3}, {1248, 100}}));

    // The second change breaks the rule, so the first must not stick either.
    auto refused =
        this->m_store->AddElements("e", {{1248, -50}, {5001, -4}}, NonNegative(), GiftClaim::None);
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused->refusal, wire::ErrorCode::ElementInvalidUpdate);
    EXPECT_EQ(refused->refusedElementId, 5001);
    EXPECT_EQ(*this->m_store->ReadElement("e", 1248), 100);
    EXPECT_EQ(*this->m_store->ReadElement("e", 5001), 3);

    // Totals beyond 32 bits are refused rather than wrapped.
    auto overflow = this->m_store->AddElements("e", {{1248, 2147483647}}, nullptr, GiftClaim::None);
    ASSERT_TRUE(overflow.ok());
    EXPECT_EQ(overflow->refusal, wire::ErrorCode::ElementInvalidUpdate);
    EXPECT_EQ(this->m_store->ReadElements("e")->size(), 2u);
}

TYPED_TEST(StoreTest, StartingGiftIsGivenOnce) {
    this->MakeUser("g");
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto gift = this->m_store->AddElements("g", {{5001, 3}, {5002, 1}}, NonNegative(),
                                               GiftClaim::StartingGift);
        ASSERT_TRUE(gift.ok());
        EXPECT_FALSE(gift->refusal);
        EXPECT_EQ(gift->totals, (std::vector<wire::DbElement>{{5001, 3}, {5002, 1}}));
    }
}

TYPED_TEST(StoreTest, CoinsSpendFreeFirstAndNeverGoNegative) {
    this->MakeUser("c");
    ASSERT_TRUE(this->m_store->GrantCoins("c", 100, false)->has_value());
    ASSERT_TRUE(this->m_store->GrantCoins("c", 30, true)->has_value());
    auto spent = this->m_store->SpendCoins("c", 50);
    ASSERT_TRUE(spent.ok() && spent->has_value());
    EXPECT_EQ((*spent)->coinFree, 0);
    EXPECT_EQ((*spent)->coin, 80);
    EXPECT_FALSE(this->m_store->SpendCoins("c", 81)->has_value());
    EXPECT_TRUE(this->m_store->SpendCoins("c", 80)->has_value());
    EXPECT_EQ(this->m_store->ReadCoins("c")->coin, 0);
    ASSERT_TRUE(this->m_store->GrantCoins("c", 2147483647, false)->has_value());
    EXPECT_FALSE(this->m_store->GrantCoins("c", 1, false)->has_value());
}

TYPED_TEST(StoreTest, PurchaseSpendsAndGrantsTogether) {
    this->MakeUser("p");
    ASSERT_TRUE(this->m_store->GrantCoins("p", 150, false)->has_value());
    auto bought = this->m_store->Purchase("p", 100, {{5001, 2}}, NonNegative());
    ASSERT_TRUE(bought.ok());
    EXPECT_FALSE(bought->refusal);
    EXPECT_EQ(bought->balance.coin, 50);
    EXPECT_EQ(bought->totals, (std::vector<wire::DbElement>{{5001, 2}}));

    auto poor = this->m_store->Purchase("p", 100, {{5001, 2}}, NonNegative());
    ASSERT_TRUE(poor.ok());
    EXPECT_EQ(poor->refusal, wire::ErrorCode::CoinNotEnough);

    // A grant refused by rule gives the coins back.
    auto refused = this->m_store->Purchase("p", 10, {{5001, -5}}, NonNegative());
    ASSERT_TRUE(refused.ok());
    EXPECT_EQ(refused->refusal, wire::ErrorCode::ElementInvalidUpdate);
    EXPECT_EQ(this->m_store->ReadCoins("p")->coin, 50);
    EXPECT_EQ(*this->m_store->ReadElement("p", 5001), 2);
}

TYPED_TEST(StoreTest, ConcurrentPurchasesNeverOverspend) {
    this->MakeUser("rush");
    ASSERT_TRUE(this->m_store->GrantCoins("rush", 100, false)->has_value());
    std::atomic<int> succeeded{0}, refused{0}, failed{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 16; ++i) {
        threads.emplace_back([&] {
            auto outcome = this->m_store->Purchase("rush", 100, {{5001, 1}}, NonNegative());
            if (!outcome.ok()) {
                ++failed;
            } else if (outcome->refusal) {
                ++refused;
            } else {
                ++succeeded;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(refused, 15);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(*this->m_store->ReadElement("rush", 5001), 1);
}

TYPED_TEST(StoreTest, SettingsAndTransferFailures) {
    auto settings = this->m_store->ReadSettings();
    ASSERT_TRUE(settings.ok());
    EXPECT_FALSE(settings->maintenance);
    ASSERT_TRUE(this->m_store->SetMaintenance(true).ok());
    ASSERT_TRUE(this->m_store->SetClockOffsetMs(-3600000).ok());
    settings = this->m_store->ReadSettings();
    EXPECT_TRUE(settings->maintenance);
    EXPECT_EQ(settings->clockOffsetMs, -3600000);
    ASSERT_TRUE(this->m_store->SetMaintenance(false).ok());
    EXPECT_FALSE(this->m_store->ReadSettings()->maintenance);

    ASSERT_TRUE(this->m_store->RecordTransferFailure("sid:1", 1000).ok());
    ASSERT_TRUE(this->m_store->RecordTransferFailure("sid:1", 2000).ok());
    EXPECT_EQ(*this->m_store->CountTransferFailures("sid:1", 1500), 1);
    EXPECT_EQ(*this->m_store->CountTransferFailures("sid:1", 0), 2);
    EXPECT_EQ(*this->m_store->CountTransferFailures("sid:2", 0), 0);
    EXPECT_TRUE(this->m_store->Ping().ok());
}

TEST(OpenStoreTest, RefusesUnknownUrlsAndRedactsPasswords) {
    EXPECT_FALSE(OpenStore("mysql://x").ok());
    EXPECT_FALSE(OpenStore("sqlite:/tmp/x.db?synchronous=SOMETIMES").ok());
    EXPECT_EQ(RedactDatabaseUrl("postgresql://me:secret@host:5432/db"),
              "postgresql://me:***@host:5432/db");
    EXPECT_EQ(RedactDatabaseUrl("sqlite:var/tobirune.db"), "sqlite:var/tobirune.db");
}

}  // namespace
}  // namespace server

namespace server {
namespace {

TEST(SqliteStoreTest, UsesWriteAheadLogAndKeepsDataAcrossReopen) {
    const auto folder =
        std::filesystem::temp_directory_path() / testing::UniqueName("tobirune-sqlite-");
    const std::string path = (folder / "nested" / "store.db").string();
    {
        auto store = OpenStore("sqlite:" + path);
        ASSERT_TRUE(store.ok()) << store.error().message;
        ASSERT_TRUE((*store)->CreateUser({"u", "s", "h", "c"}).ok());
        ASSERT_TRUE((*store)->PutCores("u", {{"Name", "{}"}}).ok());
    }
    auto connection =
        SqliteConnection::Open(path, "FULL", SqliteConnection::JournalSetup::AlreadyWal);
    ASSERT_TRUE(connection.ok());
    auto mode = (*connection)->Execute("PRAGMA journal_mode", {});
    ASSERT_TRUE(mode.ok() && !mode->empty());
    EXPECT_EQ(mode->front().Text(0), "wal");
    auto reopened = OpenStore("sqlite:" + path + "?synchronous=normal");
    ASSERT_TRUE(reopened.ok());
    EXPECT_EQ((*reopened)->ReadCores("u")->size(), 1u);
    reopened->reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server

namespace server {
namespace {

// Callers beyond the connection limit wait for a free connection instead of failing.
TEST(SqliteStoreTest, ManyCallersShareAFewConnections) {
    const auto folder =
        std::filesystem::temp_directory_path() / testing::UniqueName("tobirune-pool-");
    auto store = OpenStore("sqlite:" + (folder / "store.db").string(), 2);
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE((*store)->CreateUser({"u", "s", "h", "c"}).ok());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 12; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 10; ++j) {
                if (!(*store)->FindUser("u").ok()) ++failures;
                if (!(*store)->AddElements("u", {{1248, 1}}, nullptr, GiftClaim::None).ok()) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(*(*store)->ReadElement("u", 1248), 120);
    store->reset();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace server
