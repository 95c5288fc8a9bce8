/*
 * Writes an encoded photo under a name built from the local time and then announces it to the
 * gallery. SavePhoto() checks the bytes first, so an empty photo fails before PictureFolder() can
 * create anything, and each failure returns before ScanMedia().
 */
#include "engine/platform/PhotoLibrary.h"

#include <filesystem>

#include "base/Log.h"
#include "engine/assets/FileBytes.h"

namespace engine {

// Fractions of a second are dropped, so photos taken within one second share a stem.
std::string PhotoLibrary::PhotoFileStem(base::Ticks localTime) {
    const base::CivilTime time = base::CivilFromTicks(localTime);
    return "tobirune_" + std::to_string(time.year) + "-" + std::to_string(time.month) + "-" +
           std::to_string(time.day) + "-" + std::to_string(time.hour) + "-" +
           std::to_string(time.minute) + "-" + std::to_string(time.second);
}

base::Result<std::string> PhotoLibrary::SavePhoto(std::span<const std::byte> png,
                                                  base::Ticks localTime) {
    if (png.empty()) {
        return base::Error::Make(base::Error::Code::InvalidArgument, "Photo: empty encoding");
    }
    auto folder = PictureFolder();
    if (!folder.ok()) return folder.error();
    // A relative or empty folder would land wherever the game was started, or at the root.
    if (!std::filesystem::path(*folder).is_absolute()) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "Photo: picture folder \"" + *folder + "\" is not absolute");
    }
    auto written = WriteNewFile(*folder, PhotoFileStem(localTime), ".png", png);
    if (!written.ok()) {
        base::Log::Warning("Photo: " + written.error().message);
        return written.error();
    }
    // The path comes from the write, not from the stem, because the name may have gained a suffix.
    const std::string path = written->string();
    ScanMedia(path);
    return path;
}

}  // namespace engine
