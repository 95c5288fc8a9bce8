#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "base/Result.h"

namespace engine {

// The copy of a photo handed to the share sheet: "tobirune.png" in a folder only this user may
// enter, written to a temporary file and renamed into place, so a failed write never leaves a
// torn or stale picture to be shared.
class ShareCopy {
public:
    static constexpr const char* FileName = "tobirune.png";

    // "share" in the application's cache folder.
    static std::string DefaultFolder();
    // Writes the encoded photo and returns its path. Fails on an empty encoding, a folder that
    // cannot be made private, or a failed write; then no copy is there (an older one is removed).
    static base::Result<std::string> Write(const std::string& folder,
                                           std::span<const std::byte> png);
    // Removes the copy, when there is one.
    static void Delete(const std::string& folder);
};

}  // namespace engine
