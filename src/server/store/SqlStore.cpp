/*
 * Keeps accounts, cores, element totals, coins, settings and idempotency keys in SQLite or
 * PostgreSQL through shared SQL statements. Plain reads mostly go through Query, which leases a
 * pooled connection for one statement; changes go through Transact, which hands SQLite writes to
 * the batcher and otherwise runs BEGIN and COMMIT itself, with retries. A body undoes its work by
 * returning an error, or by setting rollback and returning a normal result that carries the
 * refusal. ChangeOnce publishes its open transaction in a thread-local, so that Transact calls
 * made by the change join it. Open migrates first, as the other methods need the tables.
 */
#include "server/store/SqlStore.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace server {

namespace {
// Totals are BIGINT in the tables but leave the store as 32-bit integers, so these bounds are
// checked before a change is kept.
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr int MaxAttempts = 8;

// Types and statements both databases accept. BIGINT is INTEGER affinity in SQLite.
constexpr const char* SchemaV1 = R"sql(
CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users (
    user_id TEXT PRIMARY KEY,
    simple_id TEXT NOT NULL UNIQUE,
    access_key_hash TEXT NOT NULL,
    transfer_code TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS cores (
    user_id TEXT NOT NULL,
    second_key TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (user_id, second_key));
CREATE TABLE IF NOT EXISTS elements (
    user_id TEXT NOT NULL,
    element_id BIGINT NOT NULL,
    total BIGINT NOT NULL,
    PRIMARY KEY (user_id, element_id));
CREATE TABLE IF NOT EXISTS coins (
    user_id TEXT PRIMARY KEY,
    coin BIGINT NOT NULL,
    coin_free BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS gifts (user_id TEXT PRIMARY KEY, given_at_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS transfer_failures (scope TEXT NOT NULL, at_ms BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS transfer_failures_scope ON transfer_failures (scope, at_ms);
CREATE INDEX IF NOT EXISTS transfer_failures_at ON transfer_failures (at_ms);
)sql";

// Version 2: the answers kept for idempotency keys.
constexpr const char* SchemaV2 = R"sql(
CREATE TABLE IF NOT EXISTS idempotency_keys (
    user_id TEXT NOT NULL,
    idem_key TEXT NOT NULL,
    fingerprint TEXT NOT NULL,
    answer TEXT NOT NULL,
    created_at_ms BIGINT NOT NULL,
    PRIMARY KEY (user_id, idem_key));
CREATE INDEX IF NOT EXISTS idempotency_keys_age ON idempotency_keys (user_id, created_at_ms);
)sql";

// How long an idempotency key and its answer are kept: well past a day of retries.
constexpr std::int64_t KeepKeyMs = std::int64_t{48} * 3600 * 1000;

// Running this twice with the same value leaves the same row, so a retried transaction or a
// repeated start does no harm.
constexpr const char* UpsertSetting =
    "INSERT INTO settings (name, value) VALUES (?1, ?2) "
    "ON CONFLICT (name) DO UPDATE SET value = excluded.value";

// Adds to the stored total in one statement, so no separate read can go stale in between.
// RETURNING gives the total after the change: 10 stored and 5 added returns 15, and a missing row
// starts at the amount itself.
constexpr const char* AddToElement =
    "INSERT INTO elements (user_id, element_id, total) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (user_id, element_id) DO UPDATE SET total = elements.total + excluded.total "
    "RETURNING total";

// Wall-clock time, because the values are stored and compared again after a restart, which a
// steady clock would not allow.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Relies on the column order user_id, simple_id, access_key_hash, transfer_code; a SELECT feeding
// it must list them in that order.
StoredUser UserFromRow(const SqlRow& row) {
    return StoredUser{row.Text(0), row.Text(1), row.Text(2), row.Text(3)};
}

// The transaction of a ChangeOnce running on this thread, which the change's own Store calls
// join.
struct JoinedTransaction {
    // Compared with this in Transact, so a different store used on the same thread does not join
    // by mistake.
    const SqlStore* store = nullptr;
    // A SqlStore::Scope with its type erased; Transact casts it back. It lives on the stack of the
    // running transaction and is valid only while the change runs.
    void* scope = nullptr;
};
// Set inside the transaction's body, so it belongs to the thread that runs the change. Store calls
// a change makes from another thread would not join.
thread_local JoinedTransaction t_joined;
}  // namespace

struct SqlStore::Scope {
    SqlConnection& connection;
    // Set by a body that returns a normal result but wants its statements undone. Transact reads
    // it once the body has returned.
    bool rollback = false;

    base::Result<std::vector<SqlRow>> Run(std::string_view sql,
                                          std::initializer_list<SqlValue> params = {}) {
        // The span only views the caller's initializer list, which lives until the end of the
        // expression that calls Run; the parameters must not be used after Execute returns.
        return connection.Execute(sql, std::span<const SqlValue>(params.begin(), params.size()));
    }
};

// A failure at any step destroys the half-built store and returns the error, so a caller gets
// either a migrated store or none.
base::Result<std::unique_ptr<SqlStore>> SqlStore::Open(Dialect dialect, Connector connector,
                                                       size_t maxConnections, int waitMs) {
    std::unique_ptr<SqlStore> store(
        new SqlStore(dialect, std::move(connector), maxConnections, waitMs));
    if (auto status = store->Migrate(); !status) return status.error();
    if (dialect == Dialect::Sqlite) {
        // The checkpointer keeps its connection for itself. Connect opens it outside the pool's
        // count, so it takes no place from the requests.
        auto connection = store->m_pool.Connect();
        if (!connection) return connection.error();
        store->m_checkpointer = std::make_unique<SqliteCheckpointer>(std::move(connection).value());
    }
    return store;
}

SqlStore::SqlStore(Dialect dialect, Connector connector, size_t maxConnections, int waitMs)
    : m_dialect(dialect), m_pool(std::move(connector), maxConnections, waitMs), m_batcher(m_pool) {}

// Runs one statement outside any explicit transaction. The statement may be sent twice, so it must
// only read; a write belongs in Transact.
base::Result<std::vector<SqlRow>> SqlStore::Query(std::string_view sql,
                                                  std::initializer_list<SqlValue> params) {
    const std::span<const SqlValue> values(params.begin(), params.size());
    // Tells a connection lost during the statement from one that could not be obtained. Only the
    // first is tried again, as Acquire has by then already tried to open a new connection in the
    // second case.
    bool connected = false;
    auto run = [&]() -> base::Result<std::vector<SqlRow>> {
        // The lease ends when run returns, so a lost connection is back in the pool and dropped,
        // the idle ones with it, before a second run asks for another.
        auto lease = m_pool.Acquire();
        if (!lease) return lease.error();
        connected = true;
        return (**lease).Execute(sql, values);
    };
    auto rows = run();
    // A read on a connection lost since its last use goes once more, on a new one.
    if (!rows && connected && rows.error().code == base::Error::Code::Network) return run();
    return rows;
}

// Runs the body in a transaction and keeps its changes only if it returns a result without setting
// rollback. The body can run up to MaxAttempts times, so it must build its outcome afresh on each
// run and have no effects outside the database that a repeat would double.
template <typename T>
base::Result<T> SqlStore::Transact(Access access,
                                   const std::function<base::Result<T>(Scope&)>& body) {
    // A joined body gets the outer scope and neither begins nor commits. If it sets rollback, the
    // outer transaction is undone as a whole, not just this body's part.
    if (t_joined.store == this) return body(*static_cast<Scope*>(t_joined.scope));
    if (m_dialect == Dialect::Sqlite && access == Access::Write) {
        // Work can only answer whether to keep the changes, so the body's full result travels
        // through this variable. emplace replaces an earlier result should the work run again.
        std::optional<base::Result<T>> outcome;
        const SqlWriteBatcher::Work work = [&](SqlConnection& connection) {
            Scope scope{connection};
            outcome.emplace(body(scope));
            // An error and a refusal both answer false here; the caller tells them apart by the
            // outcome.
            return outcome->ok() && !scope.rollback;
        };
        // The status covers the batcher's own failure; the body's error or refusal is in outcome.
        // Reading outcome relies on the work having run whenever Submit succeeds.
        if (auto status = m_batcher.Submit(work); !status) return status.error();
        return std::move(*outcome);
    }
    base::Error last;
    for (int attempt = 0; attempt < MaxAttempts; ++attempt) {
        // The waits double from 4 ms before the second attempt (2 << 1) to 256 ms before the
        // eighth (2 << 7), 508 ms in all. The previous lease has ended by now, so no connection is
        // held while sleeping.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2 << attempt));
        // Not retried: Acquire has already waited its full time or failed to open a connection.
        auto lease = m_pool.Acquire();
        if (!lease) return lease.error();
        Scope scope{**lease};
        if (auto status = scope.connection.ExecuteScript("BEGIN"); !status) {
            // Nothing has happened yet: a lost connection is worth a new one.
            last = status.error();
            if (last.code == base::Error::Code::Timeout || last.code == base::Error::Code::Network) {
                continue;
            }
            return last;
        }
        auto result = body(scope);
        // Both cases undo the transaction, which also keeps it from staying open on a connection
        // that goes back to the pool. Only a Timeout error is run again; a refusal is a final
        // answer and is returned as it is.
        if (!result || scope.rollback) {
            (void)scope.connection.ExecuteScript("ROLLBACK");
            if (!result && result.error().code == base::Error::Code::Timeout) {
                last = result.error();
                continue;
            }
            return result;
        }
        // A conflict can surface as late as COMMIT. The ROLLBACK ends a transaction that a failed
        // COMMIT may have left open.
        if (auto status = scope.connection.ExecuteScript("COMMIT"); !status) {
            (void)scope.connection.ExecuteScript("ROLLBACK");
            last = status.error();
            // A connection lost during COMMIT is not retried, unlike one lost at BEGIN: the
            // database may have committed already, and a second run could then add or spend twice.
            if (last.code == base::Error::Code::Timeout) continue;
            return last;
        }
        return result;
    }
    // Reached only when every attempt met a retryable error; the caller gets the latest one.
    return last;
}

// Runs on each start. The CREATE statements skip what exists, and one transaction covers them and
// the version, so a failure leaves no half-made schema behind.
base::Status SqlStore::Migrate() {
    auto result = Transact<bool>(Access::Write, [this](Scope& scope) -> base::Result<bool> {
        // The advisory lock belongs to the transaction and ends with its COMMIT or ROLLBACK, so
        // there is no unlock. It only works while all instances use the same number.
        if (m_dialect == Dialect::Postgres) {
            // Instances starting together would otherwise race on CREATE TABLE.
            auto locked = scope.Run("SELECT pg_advisory_xact_lock(74017401)");
            if (!locked) return locked.error();
        }
        for (const char* schema : {SchemaV1, SchemaV2}) {
            if (auto status = scope.connection.ExecuteScript(schema); !status) {
                return status.error();
            }
        }
        // A new schema version needs both an entry in the list above and a higher number here.
        auto version = scope.Run(UpsertSetting, {std::string("schema_version"), std::string("2")});
        if (!version) return version.error();
        return true;
    });
    if (!result) return result.error();
    return base::Ok();
}

// Goes through the pool like a normal read, so it also fails when no connection comes free, while
// a single stale connection is replaced by Query's second try.
base::Status SqlStore::Ping() {
    auto rows = Query("SELECT 1");
    if (!rows) return rows.error();
    return base::Ok();
}

base::Result<ServerSettings> SqlStore::ReadSettings() {
    auto rows =
        Query("SELECT name, value FROM settings WHERE name IN ('maintenance', 'clock_offset_ms')");
    if (!rows) return rows.error();
    // A setting without a row keeps the default of ServerSettings.
    ServerSettings settings;
    for (const auto& row : *rows) {
        // Any text other than exactly "on" counts as off, so SetMaintenance must keep writing this
        // spelling.
        if (row.Text(0) == "maintenance") settings.maintenance = row.Text(1) == "on";
        if (row.Text(0) == "clock_offset_ms") settings.clockOffsetMs = row.Integer(1);
    }
    return settings;
}

base::Status SqlStore::SetMaintenance(bool on) {
    auto result = Transact<bool>(Access::Write, [on](Scope& scope) -> base::Result<bool> {
        auto rows =
            scope.Run(UpsertSetting, {std::string("maintenance"), std::string(on ? "on" : "off")});
        if (!rows) return rows.error();
        return true;
    });
    if (!result) return result.error();
    return base::Ok();
}

// The value column is TEXT, so the offset is stored as decimal digits and parsed back by
// SqlRow::Integer; a negative offset such as -60000 survives the round trip.
base::Status SqlStore::SetClockOffsetMs(std::int64_t offsetMs) {
    auto result = Transact<bool>(Access::Write, [offsetMs](Scope& scope) -> base::Result<bool> {
        auto rows =
            scope.Run(UpsertSetting, {std::string("clock_offset_ms"), std::to_string(offsetMs)});
        if (!rows) return rows.error();
        return true;
    });
    if (!result) return result.error();
    return base::Ok();
}

// A user_id or simple_id already in use violates a constraint and comes back as BadData, with
// neither row kept.
base::Status SqlStore::CreateUser(const StoredUser& user) {
    auto result = Transact<bool>(Access::Write, [&user](Scope& scope) -> base::Result<bool> {
        auto inserted = scope.Run(
            "INSERT INTO users (user_id, simple_id, access_key_hash, transfer_code) "
            "VALUES (?1, ?2, ?3, ?4)",
            {user.userId, user.simpleId, user.accessKeyHash, user.transferCode});
        if (!inserted) return inserted.error();
        // Spending and granting are UPDATEs that never create a row, so a user without this one
        // could not receive coins.
        auto coins = scope.Run("INSERT INTO coins (user_id, coin, coin_free) VALUES (?1, 0, 0)",
                               {user.userId});
        if (!coins) return coins.error();
        return true;
    });
    if (!result) return result.error();
    return base::Ok();
}

base::Result<std::optional<StoredUser>> SqlStore::FindUser(const std::string& userId) {
    auto rows = Query(
        "SELECT user_id, simple_id, access_key_hash, transfer_code FROM users WHERE user_id = ?1",
        {userId});
    if (!rows) return rows.error();
    // An unknown user is a normal, empty result; errors are left for database failures.
    if (rows->empty()) return std::optional<StoredUser>();
    return std::optional<StoredUser>(UserFromRow(rows->front()));
}

base::Result<std::optional<StoredUser>> SqlStore::FindUserBySimpleId(const std::string& simpleId) {
    auto rows = Query(
        "SELECT user_id, simple_id, access_key_hash, transfer_code FROM users "
        "WHERE simple_id = ?1",
        {simpleId});
    if (!rows) return rows.error();
    if (rows->empty()) return std::optional<StoredUser>();
    return std::optional<StoredUser>(UserFromRow(rows->front()));
}

// Replaces the credentials only while the expected code is still the stored one. Of two callers
// with the same code, the second finds it changed and gets false, provided the new code differs
// from the old. False also covers an unknown user.
base::Result<bool> SqlStore::ReplaceCredentials(const std::string& userId,
                                                const std::string& expectedCode,
                                                const std::string& accessKeyHash,
                                                const std::string& transferCode) {
    return Transact<bool>(Access::Write, [&](Scope& scope) -> base::Result<bool> {
        auto rows = scope.Run(
            "UPDATE users SET access_key_hash = ?3, transfer_code = ?4 "
            "WHERE user_id = ?1 AND transfer_code = ?2 RETURNING user_id",
            {userId, expectedCode, accessKeyHash, transferCode});
        if (!rows) return rows.error();
        return !rows->empty();
    });
}

// The start of the window is inclusive. RecordTransferFailure deletes rows older than 24 hours, so
// a longer window would count too few.
base::Result<std::int64_t> SqlStore::CountTransferFailures(const std::string& scope,
                                                           std::int64_t sinceMs) {
    auto rows = Query("SELECT COUNT(*) FROM transfer_failures WHERE scope = ?1 AND at_ms >= ?2",
                      {scope, sinceMs});
    if (!rows) return rows.error();
    return rows->empty() ? 0 : rows->front().Integer(0);
}

// The pruning covers all scopes, not just this one, and measures its 24 hours back from atMs
// rather than from the clock.
base::Status SqlStore::RecordTransferFailure(const std::string& scope, std::int64_t atMs) {
    auto result = Transact<bool>(Access::Write, [&](Scope& tx) -> base::Result<bool> {
        auto inserted =
            tx.Run("INSERT INTO transfer_failures (scope, at_ms) VALUES (?1, ?2)", {scope, atMs});
        if (!inserted) return inserted.error();
        // Old attempts no longer count toward any window; drop them as we go.
        auto pruned = tx.Run("DELETE FROM transfer_failures WHERE at_ms < ?1",
                             {atMs - std::int64_t{24} * 3600 * 1000});
        if (!pruned) return pruned.error();
        return true;
    });
    if (!result) return result.error();
    return base::Ok();
}

base::Status SqlStore::PutCores(const std::string& userId,
                                const std::vector<std::pair<std::string, std::string>>& records) {
    auto result = Transact<bool>(Access::Write, [&](Scope& scope) -> base::Result<bool> {
        // The records are written one by one in a single transaction: when a key occurs twice the
        // last value wins, and a failure keeps none of them.
        for (const auto& [secondKey, value] : records) {
            auto rows = scope.Run(
                "INSERT INTO cores (user_id, second_key, value) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (user_id, second_key) DO UPDATE SET value = excluded.value",
                {userId, secondKey, value});
            if (!rows) return rows.error();
        }
        return true;
    });
    if (!result) return result.error();
    return base::Ok();
}

base::Result<std::vector<wire::DbCore>> SqlStore::ReadCores(const std::string& userId) {
    auto rows = Query("SELECT second_key, value FROM cores WHERE user_id = ?1 ORDER BY second_key",
                      {userId});
    if (!rows) return rows.error();
    std::vector<wire::DbCore> cores;
    for (const auto& row : *rows) cores.push_back({userId, row.Text(0), row.Text(1)});
    return cores;
}

// Answers in the order of secondKeys and leaves out keys without a row, so the result can be
// shorter than the request and must be matched by key, not by position. The reads share one lease
// but no transaction, so a write between two of them can show.
base::Result<std::vector<wire::DbCore>> SqlStore::ReadCoresByKeys(
    const std::string& userId, const std::vector<std::string>& secondKeys) {
    auto lease = m_pool.Acquire();
    if (!lease) return lease.error();
    std::vector<wire::DbCore> cores;
    for (const auto& secondKey : secondKeys) {
        const SqlValue params[] = {userId, secondKey};
        auto rows = (**lease).Execute(
            "SELECT value FROM cores WHERE user_id = ?1 AND second_key = ?2", params);
        if (!rows) return rows.error();
        if (!rows->empty()) cores.push_back({userId, secondKey, rows->front().Text(0)});
    }
    return cores;
}

base::Result<std::vector<wire::DbElement>> SqlStore::ReadElements(const std::string& userId) {
    auto rows = Query(
        "SELECT element_id, total FROM elements WHERE user_id = ?1 ORDER BY element_id", {userId});
    if (!rows) return rows.error();
    std::vector<wire::DbElement> elements;
    for (const auto& row : *rows) {
        // The casts lose nothing for totals written through ApplyChanges, which refuses any
        // outside the 32-bit range.
        elements.push_back(
            {static_cast<std::int32_t>(row.Integer(0)), static_cast<std::int32_t>(row.Integer(1))});
    }
    return elements;
}

base::Result<std::int64_t> SqlStore::ReadElement(const std::string& userId,
                                                 std::int32_t elementId) {
    auto rows = Query("SELECT total FROM elements WHERE user_id = ?1 AND element_id = ?2",
                      {userId, std::int64_t{elementId}});
    if (!rows) return rows.error();
    // An element that was never added reads as 0, the same as one whose total is 0.
    return rows->empty() ? 0 : rows->front().Integer(0);
}

namespace {
// Applies the changes inside an open transaction. Empty refusal: all applied.
template <typename ScopeT>
base::Result<ElementOutcome> ApplyChanges(ScopeT& scope, const std::string& userId,
                                          const std::vector<ElementChange>& changes,
                                          const ElementRule& rule) {
    ElementOutcome outcome;
    for (const auto& change : changes) {
        auto rows =
            scope.Run(AddToElement, {userId, std::int64_t{change.elementId}, change.amount});
        if (!rows) return rows.error();
        const std::int64_t after = rows->empty() ? 0 : rows->front().Integer(0);
        // The total before the change is worked out from the one after it: with 10 stored and a
        // change of -4, after is 6 and before is 10, which is what the rule gets to see.
        const std::int64_t before = after - change.amount;
        std::optional<wire::ErrorCode> refusal;
        // The addition has already happened in the 64-bit column, so 2147483647 plus 1 arrives
        // here as 2147483648 and is refused rather than wrapped.
        if (after > Int32Max || after < Int32Min) refusal = wire::ErrorCode::ElementInvalidUpdate;
        // The rule is optional, and it is skipped when the range check has already refused.
        if (!refusal && rule) refusal = rule(change.elementId, before, change.amount);
        if (refusal) {
            outcome.refusal = refusal;
            outcome.refusedElementId = change.elementId;
            // Earlier changes in the list are undone as well, so their totals must not be
            // reported.
            outcome.totals.clear();
            scope.rollback = true;
            return outcome;
        }
        bool seen = false;
        // An element named twice keeps one entry with its latest total: +5 and then +3 on 10 gives
        // 15, then 18, and only 18 is reported.
        for (auto& total : outcome.totals) {
            if (total.elementId == change.elementId) {
                total.count = static_cast<std::int32_t>(after);
                seen = true;
            }
        }
        if (!seen) outcome.totals.push_back({change.elementId, static_cast<std::int32_t>(after)});
    }
    return outcome;
}
}  // namespace

base::Result<ElementOutcome> SqlStore::AddElements(const std::string& userId,
                                                   const std::vector<ElementChange>& changes,
                                                   const ElementRule& rule, GiftClaim gift) {
    return Transact<ElementOutcome>(
        Access::Write, [&](Scope& scope) -> base::Result<ElementOutcome> {
            // The claim shares the transaction with the grants, so when a change is refused or
            // fails the claim is undone too and the gift can still be given later. DO NOTHING
            // returns no row for a user who has claimed before.
            if (gift == GiftClaim::StartingGift) {
                auto claimed = scope.Run(
                    "INSERT INTO gifts (user_id, given_at_ms) VALUES (?1, ?2) "
                    "ON CONFLICT (user_id) DO NOTHING RETURNING user_id",
                    {userId, NowMs()});
                if (!claimed) return claimed.error();
                if (claimed->empty()) {
                    // Given before: answer the totals as they stand.
                    ElementOutcome outcome;
                    for (const auto& change : changes) {
                        auto rows = scope.Run(
                            "SELECT total FROM elements WHERE user_id = ?1 AND element_id = ?2",
                            {userId, std::int64_t{change.elementId}});
                        if (!rows) return rows.error();
                        const auto total = rows->empty() ? 0 : rows->front().Integer(0);
                        bool seen = false;
                        // Lists an element once even if the changes name it several times, as
                        // ApplyChanges does.
                        for (const auto& known : outcome.totals) {
                            seen = seen || known.elementId == change.elementId;
                        }
                        if (!seen) {
                            outcome.totals.push_back(
                                {change.elementId, static_cast<std::int32_t>(total)});
                        }
                    }
                    return outcome;
                }
            }
            return ApplyChanges(scope, userId, changes, rule);
        });
}

base::Result<CoinBalance> SqlStore::ReadCoins(const std::string& userId) {
    auto rows = Query("SELECT coin, coin_free FROM coins WHERE user_id = ?1", {userId});
    if (!rows) return rows.error();
    if (rows->empty()) return CoinBalance{};
    return CoinBalance{rows->front().Integer(0), rows->front().Integer(1)};
}

namespace {
// Takes free coins first, then paid ones, only when the sum covers the amount. The row lock
// of the UPDATE keeps concurrent spenders from both passing the check.
constexpr const char* SpendSql =
    "UPDATE coins SET "
    "coin_free = CASE WHEN coin_free >= ?2 THEN coin_free - ?2 ELSE 0 END, "
    "coin = CASE WHEN coin_free >= ?2 THEN coin ELSE coin - (?2 - coin_free) END "
    "WHERE user_id = ?1 AND coin + coin_free >= ?2 RETURNING coin, coin_free";
}  // namespace

// Free coins go first: with 30 free and 100 paid, spending 50 leaves 0 free and 100 - (50 - 30) =
// 80 paid. Both CASE expressions see the values from before the UPDATE. An empty result means too
// few coins or no such user, and nothing has changed.
base::Result<std::optional<CoinBalance>> SqlStore::SpendCoins(const std::string& userId,
                                                              std::int64_t amount) {
    return Transact<std::optional<CoinBalance>>(
        Access::Write, [&](Scope& scope) -> base::Result<std::optional<CoinBalance>> {
            auto rows = scope.Run(SpendSql, {userId, amount});
            if (!rows) return rows.error();
            if (rows->empty()) return std::optional<CoinBalance>();
            return std::optional<CoinBalance>(
                CoinBalance{rows->front().Integer(0), rows->front().Integer(1)});
        });
}

// The bounds stand in the WHERE clause, so check and change are one step. With 2147483600 coins a
// grant of 100 would pass the 32-bit maximum; no row matches and the result is empty, as it is for
// an unknown user.
base::Result<std::optional<CoinBalance>> SqlStore::GrantCoins(const std::string& userId,
                                                              std::int64_t amount, bool free) {
    const char* sql = free ? "UPDATE coins SET coin_free = coin_free + ?2 "
                             "WHERE user_id = ?1 AND coin_free + ?2 <= ?3 AND coin_free + ?2 >= 0 "
                             "RETURNING coin, coin_free"
                           : "UPDATE coins SET coin = coin + ?2 "
                             "WHERE user_id = ?1 AND coin + ?2 <= ?3 AND coin + ?2 >= 0 "
                             "RETURNING coin, coin_free";
    return Transact<std::optional<CoinBalance>>(
        Access::Write, [&](Scope& scope) -> base::Result<std::optional<CoinBalance>> {
            auto rows = scope.Run(sql, {userId, amount, Int32Max});
            if (!rows) return rows.error();
            if (rows->empty()) return std::optional<CoinBalance>();
            return std::optional<CoinBalance>(
                CoinBalance{rows->front().Integer(0), rows->front().Integer(1)});
        });
}

// Takes the price and grants the elements in one transaction. A refused grant sets rollback inside
// ApplyChanges, which gives the coins back too.
base::Result<PurchaseOutcome> SqlStore::Purchase(const std::string& userId, std::int64_t price,
                                                 const std::vector<ElementChange>& grants,
                                                 const ElementRule& rule) {
    return Transact<PurchaseOutcome>(
        Access::Write, [&](Scope& scope) -> base::Result<PurchaseOutcome> {
            PurchaseOutcome outcome;
            auto spent = scope.Run(SpendSql, {userId, price});
            if (!spent) return spent.error();
            // Also reached when the user has no coins row, as the UPDATE then matches nothing
            // either.
            if (spent->empty()) {
                outcome.refusal = wire::ErrorCode::CoinNotEnough;
                scope.rollback = true;
                return outcome;
            }
            outcome.balance = {spent->front().Integer(0), spent->front().Integer(1)};
            auto applied = ApplyChanges(scope, userId, grants, rule);
            if (!applied) return applied.error();
            outcome.refusal = applied->refusal;
            outcome.totals = std::move(applied->totals);
            return outcome;
        });
}

// Applies a change at most once per user and key while the key is kept. The claimed key, the
// change's writes and the answer commit together, so a repeat finds either the finished answer or
// no key at all.
base::Result<KeyedOutcome> SqlStore::ChangeOnce(const std::string& userId,
                                                const IdempotencyKey& key,
                                                const KeyedChange& change) {
    return Transact<KeyedOutcome>(Access::Write, [&](Scope& scope) -> base::Result<KeyedOutcome> {
        // Done before the claim, so that an expired key of this user counts as new instead of
        // replaying its old answer.
        auto pruned =
            scope.Run("DELETE FROM idempotency_keys WHERE user_id = ?1 AND created_at_ms < ?2",
                      {userId, NowMs() - KeepKeyMs});
        if (!pruned) return pruned.error();
        // The key's row is claimed before the change: a concurrent request with the same key
        // waits on it (PostgreSQL's unique index, SQLite's single writer) and then finds it.
        auto claimed = scope.Run(
            "INSERT INTO idempotency_keys (user_id, idem_key, fingerprint, answer, created_at_ms) "
            "VALUES (?1, ?2, ?3, '', ?4) ON CONFLICT (user_id, idem_key) DO NOTHING "
            "RETURNING user_id",
            {userId, key.key, key.fingerprint, NowMs()});
        if (!claimed) return claimed.error();
        if (claimed->empty()) {
            auto kept = scope.Run(
                "SELECT fingerprint, answer FROM idempotency_keys "
                "WHERE user_id = ?1 AND idem_key = ?2",
                {userId, key.key});
            if (!kept) return kept.error();
            if (kept->empty()) {
                // The row blocked the insert but was gone by the time of the SELECT. Timeout marks
                // this as retryable, so Transact's own loop starts over and can claim the key
                // afresh.
                return base::Error{base::Error::Code::Timeout, "idempotency key vanished"};
            }
            // The same key with a different fingerprint is another request: it gets Mismatch and
            // no answer, and the change does not run.
            const bool same = kept->front().Text(0) == key.fingerprint;
            return KeyedOutcome{same ? KeyedOutcome::Kind::Replayed : KeyedOutcome::Kind::Mismatch,
                                same ? kept->front().Text(1) : std::string()};
        }
        // Set only around the change. Left in place, it would make a later Transact on this thread
        // use a scope that no longer exists.
        t_joined = {this, &scope};
        auto answer = change();
        t_joined = {};
        // The error makes Transact roll back the claim as well, so the key stays free. After a
        // Timeout the whole body may run again, the change included.
        if (!answer) return answer.error();
        if (!*answer) {
            // A change that succeeds without an answer leaves nothing to replay; its writes and
            // the claim are undone, and the same key can be used again.
            scope.rollback = true;
            return KeyedOutcome{};
        }
        auto stored = scope.Run(
            "UPDATE idempotency_keys SET answer = ?3 WHERE user_id = ?1 AND idem_key = ?2",
            {userId, key.key, **answer});
        if (!stored) return stored.error();
        return KeyedOutcome{KeyedOutcome::Kind::Applied, std::move(**answer)};
    });
}

}  // namespace server
