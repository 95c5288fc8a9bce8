#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/store/SqlConnection.h"
#include "server/store/Store.h"

namespace server {

// The Store over SQL that SQLite and PostgreSQL both understand. The two differ only in how a
// transaction that writes begins and how concurrent writers are kept apart:
// - SQLite: one writing transaction at a time inside the process. Requests that arrive while a
//   commit is in flight are committed together in the next transaction, each inside its own
//   savepoint (group commit): a refusal or failure rolls back only that request, and every
//   request is answered only after the commit that holds it is durable. Other processes, such
//   as admin commands, wait on the busy timeout.
// - PostgreSQL: row locks taken by the conditional UPDATEs and upserts; deadlocks and
//   serialisation failures are retried.
class SqlStore : public Store {
public:
    enum class Dialect { Sqlite, Postgres, Num };
    using Connector = std::function<base::Result<std::unique_ptr<SqlConnection>>()>;

    // Opens a first connection and creates or migrates the schema. At most `maxConnections`
    // connections are open at once (a PostgreSQL server's max_connections is shared by all
    // instances); callers beyond that wait for a free one.
    static base::Result<std::unique_ptr<SqlStore>> Open(Dialect dialect, Connector connector,
                                                          size_t maxConnections);
    ~SqlStore() override;

    base::Status Ping() override;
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

    base::Status PutCores(
        const std::string& userId,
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

private:
    class Lease;
    struct Scope;
    struct BatchItem;
    enum class Access { Read, Write, Num };

    SqlStore(Dialect dialect, Connector connector, size_t maxConnections);
    base::Result<std::unique_ptr<SqlConnection>> Acquire();
    void Release(std::unique_ptr<SqlConnection> connection);
    base::Status Migrate();
    // SQLite writes: queues `work` (true: keep its changes) for the next group commit and waits
    // for it. Fails when the transaction that held it could not be committed.
    base::Status SubmitWrite(const std::function<bool(Scope&)>& work);
    void RunBatch(const std::vector<BatchItem*>& batch);

    // Runs `body` in one transaction, committing when it succeeds and does not ask for a
    // rollback; retried from the start on a conflict worth retrying.
    template <typename T>
    base::Result<T> Transact(Access access, const std::function<base::Result<T>(Scope&)>& body);

    Dialect m_dialect;
    Connector m_connector;
    size_t m_maxConnections;
    std::mutex m_poolMutex;
    std::condition_variable m_poolChanged;
    std::vector<std::unique_ptr<SqlConnection>> m_idle;
    size_t m_open = 0;  // connections handed out or idle
    // SQLite group commit: the queue, and whether some thread is committing a batch now.
    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::vector<BatchItem*> m_queue;
    bool m_committing = false;

    // SQLite: copies the write-ahead log into the database file in the background, so that no
    // request waits for a checkpoint.
    void RunCheckpoints();
    std::mutex m_checkpointMutex;
    std::condition_variable m_checkpointWake;
    bool m_stopping = false;
    std::thread m_checkpointer;
};

}  // namespace server
