#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/Result.h"

namespace server {

// A bound parameter: integers bind as integers, texts as texts. Values never reach the SQL text.
using SqlValue = std::variant<std::int64_t, std::string>;

// One result row; a column is empty for SQL NULL.
struct SqlRow {
    std::vector<std::optional<std::string>> columns;

    std::string Text(size_t index) const;
    std::int64_t Integer(size_t index) const;
};

// One database connection used by one thread at a time. Statements use the placeholders ?1, ?2,
// ... for their parameters.
//
// Errors: Error::Code::BadData for a constraint violation (a duplicate key), Error::Code::Timeout
// for a conflict worth retrying (database busy, deadlock, serialisation failure),
// Error::Code::Network for a connection lost or never made (the database restarts or is down;
// the connection is then unhealthy), Error::Code::IoError for everything else (a statement past
// its time limit, a full disk).
class SqlConnection {
public:
    virtual ~SqlConnection() = default;

    virtual base::Result<std::vector<SqlRow>> Execute(std::string_view sql,
                                                      std::span<const SqlValue> params) = 0;
    // Several statements without parameters (schema creation).
    virtual base::Status ExecuteScript(std::string_view sql) = 0;
    // False once the connection is lost; the pool then drops it rather than lend it out.
    virtual bool healthy() const = 0;
};

}  // namespace server
