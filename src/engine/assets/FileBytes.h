#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace engine {

using Bytes = std::vector<std::byte>;

// Whole-file reads and writes for content files. Errors name the path and the system's reason.
base::Result<Bytes> ReadFileBytes(const std::filesystem::path& path);

// Writes to a temporary file beside `path`, flushes it and renames it over `path`, so a reader
// never sees a half-written file. Creates missing parent folders.
base::Status WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::byte> bytes);

// Same bytes as the file already holds? A missing or unreadable file counts as different.
bool FileHoldsBytes(const std::filesystem::path& path, std::span<const std::byte> bytes);

std::span<const std::byte> AsBytes(std::string_view text);

}  // namespace engine
