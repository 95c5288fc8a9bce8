#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "base/Result.h"
#include "engine/core/Geometry.h"
#include "engine/render/Bitmap.h"

namespace game {

// The photo mode's files outside the picture folder: the copy handed to the share sheet, and
// pictures read from the gallery.
class PhotoFiles {
public:
    // Largest gallery file read (bytes), and the largest side a gallery picture keeps (pixels).
    static constexpr std::uintmax_t MaxGalleryFileBytes = 40u * 1024u * 1024u;
    static constexpr int MaxGallerySide = 1024;

    // The share copy: "tobirune.png" in a folder of the cache that only this user may open.
    static std::string ShareCopyPath();
    // Writes the encoded photo as the share copy (a flushed temporary file renamed over the
    // old copy); fails, leaving no copy, when any step fails.
    static base::Status WriteShareCopy(std::span<const std::byte> png);
    static void DeleteShareCopy();

    // Reads a picture chosen in the gallery by its path (any characters), refuses files over
    // MaxGalleryFileBytes and pictures that do not decode, and shrinks it to MaxGallerySide.
    static base::Result<engine::Bitmap> ReadGalleryPicture(const std::string& path);
    // The size a w × h picture takes inside the canvas, keeping its aspect.
    static engine::Vector2 FitInside(float width, float height, engine::Vector2 canvas);
};

}  // namespace game
