#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/Result.h"
#include "server/store/Store.h"

namespace server {

inline constexpr size_t DefaultMaxConnections = 32;
// How long one statement may take or wait for a lock before its request fails.
inline constexpr int DefaultDatabaseTimeoutMs = 5000;

// Whether a SQLite file that is not there yet is made (the server) or refused (the admin
// commands, which must change the database a server uses, not a new one beside it).
enum class StoreCreation { CreateIfMissing, ExistingOnly, Num };

// Opens the store a URL names and creates or migrates its schema:
// - "sqlite:PATH" (the file and its folder are created unless `creation` says ExistingOnly,
//   which fails with NotFound naming the path), optionally "?synchronous=NORMAL"
//   (FULL, the default, EXTRA, NORMAL or OFF) for an operator who accepts losing the last
//   acknowledged writes on a power cut;
// - "postgresql://user:pass@host:port/dbname" (libpq's URL form).
// `timeoutMs` bounds each statement: SQLite's wait for another process's lock; PostgreSQL's
// statement_timeout, connecting, and the wait for a server that stops answering.
base::Result<std::unique_ptr<Store>> OpenStore(
    const std::string& url, size_t maxConnections = DefaultMaxConnections,
    StoreCreation creation = StoreCreation::CreateIfMissing,
    int timeoutMs = DefaultDatabaseTimeoutMs);

// The URL with any password replaced by "***", for logs.
std::string RedactDatabaseUrl(const std::string& url);

}  // namespace server
