#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace External {

// Save files under the application's persistent data folder. File names are relative to that
// folder. Writes are atomic: the bytes go to a temporary file beside the target, are flushed to
// disk, and the temporary file is then renamed over the old one, so a crash or a power loss
// leaves either the old file or the new one, never a torn one.
class SaveDataUtil {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Encrypts with `key` unless it is empty, then writes atomically. On failure the old file
    // is untouched.
    static base::Status Save(const std::string& fileName, std::span<const std::uint8_t> src,
                             const std::string& key);

    // The file's bytes, decrypted with `key` unless it is empty. Fails on a missing or unreadable
    // file, a file shorter than the key, or one that does not decrypt.
    static base::Result<Bytes> Load(const std::string& fileName, const std::string& key);

    static bool IsExistsPath(const std::string& fileName);
    // Persistent data folder + "/" + fileName.
    static std::string GetFullPath(const std::string& fileName);
    // Creates the folder (with its parents) under the persistent data folder.
    static base::Status CreateDirectory(const std::string& filePath);

    // Renames an existing file to fileName + ".unreadable" (or ".unreadable.2", ... when that
    // is taken) so a later save cannot overwrite what support could still recover. Returns the
    // relative name it was kept under.
    static base::Result<std::string> KeepAside(const std::string& fileName);

    // Writes bytes atomically to a full path, with no encryption.
    static base::Status WriteFileAtomically(const std::string& fullPath,
                                            std::span<const std::uint8_t> bytes);

    // Test hook: when on, an atomic write stops after flushing the temporary file and before the
    // rename, as a crash there would, and reports failure.
    static void SetStopBeforeRenameForTesting(bool stop) { s_stopBeforeRename = stop; }

private:
    static inline bool s_stopBeforeRename = false;
};

}  // namespace External
