#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/assets/PartialFile.h"

namespace engine {

using Bytes = std::vector<std::byte>;

// Whole-file reads and writes for content files. Errors name the path and the system's reason.
base::Result<Bytes> ReadFileBytes(const std::filesystem::path& path);

// Writes to a temporary file beside `path`, flushes it (when Synced), renames it over `path` and
// then flushes the folder (when Synced), so a reader never sees a half-written file and a power
// cut after success keeps the new file under its name. Creates missing parent folders. When only
// the folder's flush fails the new file is in place and the error says so.
base::Status WriteFileAtomically(const std::filesystem::path& path,
                                 std::span<const std::byte> bytes,
                                 Durability durability = Durability::Synced);

// Writes a new file `stem` + `extension` in `folder` (which must exist) without ever replacing
// one: the bytes go to a temporary file in the folder, are flushed, and the file is then renamed
// to the first free name of stem.ext, stem-2.ext, stem-3.ext, ... Returns the path written.
// The folder is flushed after the rename. On failure nothing is left behind and no existing file
// is touched, except when only that flush fails: the file then has its name and the error says
// the folder could not be flushed.
base::Result<std::filesystem::path> WriteNewFile(const std::filesystem::path& folder,
                                                 const std::string& stem,
                                                 const std::string& extension,
                                                 std::span<const std::byte> bytes);

// Flushes a folder's entries to the disk: after a rename into it, without this a power cut can
// bring back the old name (or none). Every writer that renames a finished file into place calls
// it. Fails with IoError naming the folder.
base::Status SyncFolder(const std::filesystem::path& folder);

// Same bytes as the file already holds? A missing or unreadable file counts as different.
bool FileHoldsBytes(const std::filesystem::path& path, std::span<const std::byte> bytes);

std::span<const std::byte> AsBytes(std::string_view text);

}  // namespace engine
