#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "base/Result.h"
#include "server/store/Store.h"

namespace server {

inline constexpr size_t DefaultMaxConnections = 32;

// Opens the store a URL names and creates or migrates its schema:
// - "sqlite:PATH" (the file and its folder are created), optionally "?synchronous=NORMAL"
//   (FULL, the default, EXTRA, NORMAL or OFF) for an operator who accepts losing the last
//   acknowledged writes on a power cut;
// - "postgresql://user:pass@host:port/dbname" (libpq's URL form).
base::Result<std::unique_ptr<Store>> OpenStore(const std::string& url,
                                                 size_t maxConnections = DefaultMaxConnections);

// The URL with any password replaced by "***", for logs.
std::string RedactDatabaseUrl(const std::string& url);

}  // namespace server
