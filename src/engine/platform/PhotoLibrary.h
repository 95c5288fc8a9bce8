#pragma once

#include <string>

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
    virtual void PlayShutterSound() = 0;
};

}  // namespace engine
