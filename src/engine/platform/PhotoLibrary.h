#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "base/DateTime.h"
#include "base/Result.h"

namespace engine {

// The device's picture folder for the game's photos, and telling the gallery about new ones.
class PhotoLibrary {
public:
    virtual ~PhotoLibrary() = default;

    // The folder photos are saved in, made when missing. Fails when it cannot be made.
    virtual base::Result<std::string> PictureFolder() = 0;
    // Tells the gallery that `path` is new, so that it lists the photo.
    virtual void ScanMedia(const std::string& path) = 0;
    // The shutter sound: prepared when the photo mode starts (a failure is the caller's to log;
    // the photo mode goes on without the sound), played right after a capture, freed at its end.
    virtual base::Status LoadShutterSound() { return base::Ok(); }
    virtual void PlayShutterSound() = 0;
    virtual void ReleaseShutterSound() {}

    // Saves an encoded photo in PictureFolder() as "tobirune_Y-M-D-h-m-s.png" from `localTime`
    // (no leading zeros), or with "-2", "-3", ... when that name is taken: an existing photo is
    // never replaced, and a failed write leaves no partial file. The folder must be absolute.
    // Success, and only then a media scan, when every byte is on disk; returns the file's path.
    base::Result<std::string> SavePhoto(std::span<const std::byte> png, base::Ticks localTime);

    // "tobirune_2024-3-2-9-5-3" for 2024-03-02 09:05:03.
    static std::string PhotoFileStem(base::Ticks localTime);
};

}  // namespace engine
