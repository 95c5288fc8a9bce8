#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"

namespace wire {

// Typed member reads for the record parsers. Each fails with Error::Code::BadData naming the
// member when it is missing or of another type; integers must fit 32 bits, as the wire's ints do.
base::Result<std::string> ReadString(const base::Json& object, std::string_view key);
base::Result<std::int32_t> ReadInt(const base::Json& object, std::string_view key);
base::Result<std::vector<std::int32_t>> ReadIntArray(const base::Json& object,
                                                       std::string_view key);
// The member must be an array; its elements are returned unparsed.
base::Result<const base::Json*> ReadArray(const base::Json& object, std::string_view key);
// Checks that a value is an object before members are read from it.
base::Status RequireObject(const base::Json& value, std::string_view what);

}  // namespace wire
