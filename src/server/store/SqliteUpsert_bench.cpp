// The bare SQLite writes the server's endpoints are measured against, in WAL mode at the
// durability the server uses: a single-row upsert (the element add) and the two-table purchase
// (a coin debit and an element upsert). "/1" commits each write in its own transaction; "/N"
// commits N writes per transaction, as the server's group commit does when N requests meet.
//
//   server_bench --benchmark_filter='SqliteUpsertCommit|SqlitePurchaseCommit' [--benchmark_min_time=5]
// The database file goes to $TOBIRUNE_BENCH_DIR (default /tmp); the synchronous setting comes
// from $TOBIRUNE_BENCH_SYNCHRONOUS (default FULL); $TOBIRUNE_BENCH_BATCH adds "/N" beside "/1".
// items_per_second counts writes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr const char* ElementsTable =
    "CREATE TABLE IF NOT EXISTS elements (user_id TEXT NOT NULL, element_id BIGINT NOT NULL, "
    "total BIGINT NOT NULL, PRIMARY KEY (user_id, element_id));";
constexpr const char* AddToElement =
    "INSERT INTO elements (user_id, element_id, total) VALUES (?1, 1248, 1) "
    "ON CONFLICT (user_id, element_id) DO UPDATE SET total = elements.total + excluded.total "
    "RETURNING total";

// Commits state.range(0) rounds of `statements` (each bound to the one user) in one transaction
// per iteration, on a fresh database made by `schema`.
void CommitLoop(benchmark::State& state, const std::string& schema,
                std::initializer_list<const char*> statements) {
    const char* dir = std::getenv("TOBIRUNE_BENCH_DIR");
    const char* synchronous = std::getenv("TOBIRUNE_BENCH_SYNCHRONOUS");
    const std::string path = std::string(dir ? dir : "/tmp") + "/tobirune-commit-bench-" +
                             std::to_string(::getpid()) + ".db";
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") +
                              (synchronous ? synchronous : "FULL") + ";" + schema;
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    std::vector<sqlite3_stmt*> prepared;
    for (const char* sql : statements) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        prepared.push_back(statement);
    }
    const auto batch = state.range(0);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (std::int64_t write = 0; write < batch; ++write) {
            for (sqlite3_stmt* statement : prepared) {
                sqlite3_bind_text(statement, 1, "bench-user", -1, SQLITE_STATIC);
                while (sqlite3_step(statement) == SQLITE_ROW) {
                }
                sqlite3_reset(statement);
            }
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("commit failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * batch);
    for (sqlite3_stmt* statement : prepared) sqlite3_finalize(statement);
    sqlite3_close(db);
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
}

// Batch sizes to measure: 1, and $TOBIRUNE_BENCH_BATCH when it is more.
void BatchSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1);
    const char* text = std::getenv("TOBIRUNE_BENCH_BATCH");
    const long batch = text ? std::strtol(text, nullptr, 10) : 1;
    if (batch > 1) benchmark->Arg(batch);
}

void SqliteUpsertCommit(benchmark::State& state) {
    CommitLoop(state, ElementsTable, {AddToElement});
}
BENCHMARK(SqliteUpsertCommit)->Apply(BatchSizes)->UseRealTime();

void SqlitePurchaseCommit(benchmark::State& state) {
    CommitLoop(state,
               std::string(ElementsTable) +
                   "CREATE TABLE IF NOT EXISTS coins (user_id TEXT PRIMARY KEY, coin BIGINT NOT "
                   "NULL, coin_free BIGINT NOT NULL);"
                   "INSERT INTO coins VALUES ('bench-user', 9000000000000, 0);",
               {"UPDATE coins SET coin = coin - 100 WHERE user_id = ?1 AND coin >= 100 "
                "RETURNING coin, coin_free",
                AddToElement});
}
BENCHMARK(SqlitePurchaseCommit)->Apply(BatchSizes)->UseRealTime();

}  // namespace
