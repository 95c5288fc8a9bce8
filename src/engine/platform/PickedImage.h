#pragma once

#include <cstdint>
#include <string>

#include "base/Result.h"
#include "engine/core/Geometry.h"
#include "engine/render/Bitmap.h"

namespace engine {

// A picture the player chose from the gallery, made ready for the game as a phone's picker
// does: read by its path (so "#", "%" or "?" in a name are plain characters), refused when it
// is too large to read safely, shrunk so that its longer side is at most the side asked for,
// and written as a PNG into a private folder.
class PickedImage {
public:
    // Larger files, or pictures whose header announces more, are refused before decoding.
    static constexpr std::uintmax_t MaxFileBytes = 40u * 1024u * 1024u;
    static constexpr int MaxSourceSide = 16384;
    static constexpr std::int64_t MaxSourcePixels = 64'000'000;

    // Fails with NotFound (no such file), InvalidArgument (too large) or BadData (not a PNG or
    // JPEG picture).
    static base::Result<Bitmap> Read(const std::string& path, int maxSidePixels);
    // Read(), then writes `folder`/`outputName`.png (the folder is made private), replacing
    // the previous pick of that name. Returns the written path.
    static base::Result<std::string> Prepare(const std::string& path, int maxSidePixels,
                                             const std::string& folder,
                                             const std::string& outputName);

    // The size `size` shrinks to so that neither side exceeds maxSide, keeping the aspect
    // (rounded, at least 1); unchanged when it fits or maxSide is 0 or less.
    static SizeI ShrunkSize(SizeI size, int maxSide);
    // Each target pixel is the mean of the source pixels it covers.
    static Bitmap Shrink(const Bitmap& source, SizeI size);
    // The size a picture is shown at inside `box` (the photo canvas), keeping its aspect:
    // limited by the height when it is taller than the box, by the width otherwise.
    static Vector2 FitInside(Vector2 picture, Vector2 box);
};

}  // namespace engine
