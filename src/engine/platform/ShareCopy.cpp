/*
 * Keeps at most one photo per folder by using one fixed file name: Write clears the old copy,
 * makes the folder private and only then writes, and Delete finds the file by the same name.
 */
#include "engine/platform/ShareCopy.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"
#include "engine/platform/PrivateFolder.h"

namespace engine {

std::string ShareCopy::DefaultFolder() {
    return (std::filesystem::path(Application::temporaryCachePath()) / "share").string();
}

base::Result<std::string> ShareCopy::Write(const std::string& folder,
                                           std::span<const std::byte> png) {
    // A copy of an earlier photo must never be shared in place of this one.
    Delete(folder);
    // Tested after the delete, so that a refused call does not leave the earlier photo in place.
    if (png.empty()) {
        return base::Error::Make(base::Error::Code::InvalidArgument, "Share copy: empty encoding");
    }
    if (auto made = MakePrivateFolder(folder); !made) {
        base::Log::Warning("Share copy: " + made.error().message);
        return made.error();
    }
    const std::filesystem::path path = std::filesystem::path(folder) / FileName;
    if (auto written = WriteFileAtomically(path, png); !written) {
        base::Log::Warning("Share copy: " + written.error().message);
        return written.error();
    }
    return path.string();
}

void ShareCopy::Delete(const std::string& folder) {
    // With no folder the path would be the bare file name, which means a file in the working
    // folder.
    if (folder.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(folder) / FileName, ignored);
}

}  // namespace engine
