#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "wire/DbCore.h"
#include "wire/DbElement.h"
#include "wire/ErrorCode.h"

namespace server {

// An account as stored: the access key only as its hash.
struct StoredUser {
    std::string userId;
    std::string simpleId;
    std::string accessKeyHash;
    std::string transferCode;
};

// Settings shared by every instance on the database.
struct ServerSettings {
    bool maintenance = false;
    std::int64_t clockOffsetMs = 0;
};

struct CoinBalance {
    std::int64_t coin = 0;
    std::int64_t coinFree = 0;
};

// One element change: add `amount` to element `elementId`.
struct ElementChange {
    std::int32_t elementId = 0;
    std::int64_t amount = 0;
};

// Decides whether `amount` may be added to a total of `before`; an error code refuses it.
using ElementRule = std::function<std::optional<wire::ErrorCode>(
    std::int32_t elementId, std::int64_t before, std::int64_t amount)>;

// What a change of elements came to: refused (nothing changed) or the totals after it, in the
// order of the changes (one entry per distinct element).
struct ElementOutcome {
    std::optional<wire::ErrorCode> refusal;
    std::int32_t refusedElementId = 0;
    std::vector<wire::DbElement> totals;
};

struct PurchaseOutcome {
    std::optional<wire::ErrorCode> refusal;
    CoinBalance balance;
    std::vector<wire::DbElement> totals;
};

// A change a client may send again after losing the answer: the key the client chose for the
// player's action and a digest of the request (method, path and body) it was first sent with.
struct IdempotencyKey {
    std::string key;
    std::string fingerprint;
};

// What a keyed change came to. `answer` is the answer kept for the key (Applied, Replayed).
struct KeyedOutcome {
    enum class Kind { Applied, Refused, Replayed, Mismatch, Num };
    Kind kind = Kind::Refused;
    std::string answer;
};

// Makes the change of one request; returns the answer to keep with its key, or empty to undo
// everything it did (a refusal).
using KeyedChange = std::function<base::Result<std::optional<std::string>>()>;

// Whether a change list is the catalogue's starting gift, which is added at most once.
enum class GiftClaim { None, StartingGift, Num };

// How many writes a database with one writer at a time (SQLite) has committed, and in how many
// group commits: their ratio is the batch size the load reaches.
struct GroupCommitCounts {
    std::uint64_t commits = 0;
    std::uint64_t writes = 0;
};

// Everything the server keeps. Every call is one transaction: it changes all it names or
// nothing. Safe to call from many threads; several servers may share one database (PostgreSQL).
// Failures of the database itself come back as errors; refusals by rule as outcomes.
class Store {
public:
    virtual ~Store() = default;

    virtual base::Status Ping() = 0;
    // Zero where writes are not committed in groups (PostgreSQL).
    virtual GroupCommitCounts groupCommits() const { return {}; }
    virtual base::Result<ServerSettings> ReadSettings() = 0;
    virtual base::Status SetMaintenance(bool on) = 0;
    virtual base::Status SetClockOffsetMs(std::int64_t offsetMs) = 0;

    // Fails with Error::Code::BadData when the user id or simple id is taken.
    virtual base::Status CreateUser(const StoredUser& user) = 0;
    virtual base::Result<std::optional<StoredUser>> FindUser(const std::string& userId) = 0;
    virtual base::Result<std::optional<StoredUser>> FindUserBySimpleId(
        const std::string& simpleId) = 0;
    // Replaces key hash and transfer code only while the code is still `expectedCode`, so a code
    // works once even when two transfers race. False when it had changed.
    virtual base::Result<bool> ReplaceCredentials(const std::string& userId,
                                                  const std::string& expectedCode,
                                                  const std::string& accessKeyHash,
                                                  const std::string& transferCode) = 0;

    // Failed transfer attempts by scope (a simple id or a client address), for rate limits.
    virtual base::Result<std::int64_t> CountTransferFailures(const std::string& scope,
                                                             std::int64_t sinceMs) = 0;
    virtual base::Status RecordTransferFailure(const std::string& scope, std::int64_t atMs) = 0;

    // Stores every record under (userId, second key), replacing older values.
    virtual base::Status PutCores(
        const std::string& userId,
        const std::vector<std::pair<std::string, std::string>>& records) = 0;
    virtual base::Result<std::vector<wire::DbCore>> ReadCores(const std::string& userId) = 0;
    virtual base::Result<std::vector<wire::DbCore>> ReadCoresByKeys(
        const std::string& userId, const std::vector<std::string>& secondKeys) = 0;

    // Totals of every element the user holds a row for.
    virtual base::Result<std::vector<wire::DbElement>> ReadElements(const std::string& userId) = 0;
    virtual base::Result<std::int64_t> ReadElement(const std::string& userId,
                                                   std::int32_t elementId) = 0;
    // Applies the changes in order, each checked by `rule` against the total before it. A
    // refusal rolls back all of them. A repeated starting gift changes nothing and answers the
    // current totals.
    virtual base::Result<ElementOutcome> AddElements(const std::string& userId,
                                                     const std::vector<ElementChange>& changes,
                                                     const ElementRule& rule, GiftClaim gift) = 0;

    virtual base::Result<CoinBalance> ReadCoins(const std::string& userId) = 0;
    // Spends free coins first, then paid ones. Empty when the balance is below `amount`.
    virtual base::Result<std::optional<CoinBalance>> SpendCoins(const std::string& userId,
                                                                std::int64_t amount) = 0;
    // Adds paid (or free) coins. Empty when a counter would leave the wire's 32-bit range.
    virtual base::Result<std::optional<CoinBalance>> GrantCoins(const std::string& userId,
                                                                std::int64_t amount, bool free) = 0;
    // Spends `price` and grants `grants` in one transaction.
    virtual base::Result<PurchaseOutcome> Purchase(const std::string& userId, std::int64_t price,
                                                   const std::vector<ElementChange>& grants,
                                                   const ElementRule& rule) = 0;

    // Runs `change` at most once per (user, key), in one transaction with the keeping of its
    // answer: the Store calls `change` makes on this thread join that transaction. A key already
    // kept is not run again: Replayed with the kept answer when the fingerprint matches,
    // Mismatch otherwise. Concurrent requests with one key wait for the first; a refused change
    // keeps nothing, so its key may be used again. Keys are kept at least 24 hours.
    virtual base::Result<KeyedOutcome> ChangeOnce(const std::string& userId,
                                                  const IdempotencyKey& key,
                                                  const KeyedChange& change) = 0;
};

}  // namespace server
