#pragma once

#include <string>

namespace server::testing {

// A PostgreSQL URL whose connections use a schema of their own, created fresh, so that tests
// running side by side never see each other's tables or settings. Empty when the environment
// variable TOBIRUNE_TEST_POSTGRES is not set or the database cannot be reached; `why` then says
// which.
std::string FreshPostgresUrl(std::string* why);

// A unique name for temporary folders and ids.
std::string UniqueName(const std::string& prefix);

}  // namespace server::testing
