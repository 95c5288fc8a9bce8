#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace engine {

using Bytes = std::vector<std::byte>;

// Whole-file reads and writes for content files. Errors name the path and the system's reason.
base::Result<Bytes> ReadFileBytes(const std::filesystem::path& path);

// Whether a write waits for its bytes to reach the disk before the file gets its name.
// `Cached` is for files that are checked when read and can be fetched again (a bundle cache):
// readers still never see a half-written file, but a crash may leave a torn one behind.
enum class Durability { Synced, Cached };

// Writes to a temporary file beside `path`, flushes it (when Synced) and renames it over
// `path`, so a reader never sees a half-written file. Creates missing parent folders.
base::Status WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::byte> bytes,
                                 Durability durability = Durability::Synced);

// Writes a new file `stem` + `extension` in `folder` (which must exist) without ever replacing
// one: the bytes go to a temporary file in the folder, are flushed, and the file is then renamed
// to the first free name of stem.ext, stem-2.ext, stem-3.ext, ... Returns the path written.
// On failure nothing is left behind and no existing file is touched.
base::Result<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                                 const std::string& stem,
                                                 const std::string& extension,
                                                 std::span<const std::byte> bytes);

// Same bytes as the file already holds? A missing or unreadable file counts as different.
bool FileHoldsBytes(const std::filesystem::path& path, std::span<const std::byte> bytes);

std::span<const std::byte> AsBytes(std::string_view text);

}  // namespace engine
