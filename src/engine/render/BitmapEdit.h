#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/PixelBlend.h"

namespace engine {

// The picture shrunk, keeping its aspect, so that neither side exceeds `maxSide` pixels; each
// new pixel averages the source pixels it covers. A picture that already fits, or a
// non-positive limit, comes back as it is.
Bitmap ScaleDownToFit(const Bitmap& source, int maxSide);

// The part of the picture inside `area` (pixels, origin at the top-left), clipped to the
// picture; empty when nothing is left.
Bitmap Crop(const Bitmap& source, RectI area);

}  // namespace engine
