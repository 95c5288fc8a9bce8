#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Result.h"

namespace wire {

// Typed member reads for the record parsers. Each fails with Error::Code::BadData naming the
// member when it is missing or of another type; integers must fit 32 bits, as the wire's ints do.
engine::Result<std::string> ReadString(const engine::Json& object, std::string_view key);
engine::Result<std::int32_t> ReadInt(const engine::Json& object, std::string_view key);
engine::Result<std::vector<std::int32_t>> ReadIntArray(const engine::Json& object,
                                                       std::string_view key);
// The member must be an array; its elements are returned unparsed.
engine::Result<const engine::Json*> ReadArray(const engine::Json& object, std::string_view key);
// Checks that a value is an object before members are read from it.
engine::Status RequireObject(const engine::Json& value, std::string_view what);

}  // namespace wire
