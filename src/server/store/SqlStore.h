#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "server/store/SqlConnection.h"
#include "server/store/SqlConnectionPool.h"
#include "server/store/SqlWriteBatcher.h"
#include "server/store/SqliteCheckpointer.h"
#include "server/store/Store.h"

namespace server {

// The Store's queries, in SQL that SQLite and PostgreSQL both understand. The two differ only in
// how a transaction that writes begins and how concurrent writers are kept apart:
// - SQLite: one writing transaction at a time inside the process, through the group commit of
//   SqlWriteBatcher: a refusal or failure rolls back only that request. Other processes, such
//   as admin commands, wait on the busy timeout.
// - PostgreSQL: row locks taken by the conditional UPDATEs and upserts; deadlocks and
//   serialisation failures are retried.
class SqlStore : public Store {
public:
    enum class Dialect { Sqlite, Postgres, Num };
    using Connector = SqlConnectionPool::Connector;

    // Opens a first connection and creates or migrates the schema. At most `maxConnections`
    // connections are open at once (a PostgreSQL server's max_connections is shared by all
    // instances); callers beyond that wait for a free one.
    // `waitMs` bounds a caller's wait for a free connection.
    static base::Result<std::unique_ptr<SqlStore>> Open(Dialect dialect, Connector connector,
                                                        size_t maxConnections, int waitMs);

    base::Status Ping() override;
    GroupCommitCounts groupCommits() const override { return m_batcher.counts(); }
    base::Result<ServerSettings> ReadSettings() override;
    base::Status SetMaintenance(bool on) override;
    base::Status SetClockOffsetMs(std::int64_t offsetMs) override;

    base::Status CreateUser(const StoredUser& user) override;
    base::Result<std::optional<StoredUser>> FindUser(const std::string& userId) override;
    base::Result<std::optional<StoredUser>> FindUserBySimpleId(
        const std::string& simpleId) override;
    base::Result<bool> ReplaceCredentials(const std::string& userId,
                                          const std::string& expectedCode,
                                          const std::string& accessKeyHash,
                                          const std::string& transferCode) override;
    base::Result<std::int64_t> CountTransferFailures(const std::string& scope,
                                                     std::int64_t sinceMs) override;
    base::Status RecordTransferFailure(const std::string& scope, std::int64_t atMs) override;

    base::Status PutCores(const std::string& userId,
                          const std::vector<std::pair<std::string, std::string>>& records) override;
    base::Result<std::vector<wire::DbCore>> ReadCores(const std::string& userId) override;
    base::Result<std::vector<wire::DbCore>> ReadCoresByKeys(
        const std::string& userId, const std::vector<std::string>& secondKeys) override;

    base::Result<std::vector<wire::DbElement>> ReadElements(const std::string& userId) override;
    base::Result<std::int64_t> ReadElement(const std::string& userId,
                                           std::int32_t elementId) override;
    base::Result<ElementOutcome> AddElements(const std::string& userId,
                                             const std::vector<ElementChange>& changes,
                                             const ElementRule& rule, GiftClaim gift) override;

    base::Result<CoinBalance> ReadCoins(const std::string& userId) override;
    base::Result<std::optional<CoinBalance>> SpendCoins(const std::string& userId,
                                                        std::int64_t amount) override;
    base::Result<std::optional<CoinBalance>> GrantCoins(const std::string& userId,
                                                        std::int64_t amount, bool free) override;
    base::Result<PurchaseOutcome> Purchase(const std::string& userId, std::int64_t price,
                                           const std::vector<ElementChange>& grants,
                                           const ElementRule& rule) override;
    base::Result<KeyedOutcome> ChangeOnce(const std::string& userId, const IdempotencyKey& key,
                                          const KeyedChange& change) override;

private:
    struct Scope;
    enum class Access { Read, Write, Num };

    SqlStore(Dialect dialect, Connector connector, size_t maxConnections, int waitMs);
    base::Status Migrate();
    // One statement outside a transaction, for reads that need no other statement.
    base::Result<std::vector<SqlRow>> Query(std::string_view sql,
                                            std::initializer_list<SqlValue> params = {});

    // Runs `body` in one transaction, committing when it succeeds and does not ask for a
    // rollback; retried from the start on a conflict worth retrying. SQLite writes go through
    // the group commit. Inside ChangeOnce's change, on its thread, `body` joins that
    // transaction instead.
    template <typename T>
    base::Result<T> Transact(Access access, const std::function<base::Result<T>(Scope&)>& body);

    Dialect m_dialect;
    SqlConnectionPool m_pool;
    SqlWriteBatcher m_batcher;
    std::unique_ptr<SqliteCheckpointer> m_checkpointer;  // SQLite only
};

}  // namespace server
