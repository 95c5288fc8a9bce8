#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/PixelBlend.h"

namespace engine {

// The part of the picture inside `area` (pixels, origin at the top-left), clipped to the
// picture; empty when nothing is left.
Bitmap Crop(const Bitmap& source, RectI area);

}  // namespace engine
