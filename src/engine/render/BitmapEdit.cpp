/*
 * Cuts a rectangle out of a picture by copying its rows into a new one.
 */
#include "engine/render/BitmapEdit.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bitmap Crop(const Bitmap& source, RectI area) {
    const int left = std::clamp(area.x, 0, source.width());
    const int top = std::clamp(area.y, 0, source.height());
    // Clamping from left and top upwards keeps the size from going negative. In a 10 by 8 picture
    // the area {8, 6, 10, 10} spans 8 to 10 and 6 to 8, leaving 2 by 2.
    const int right = std::clamp(area.x + area.width, left, source.width());
    const int bottom = std::clamp(area.y + area.height, top, source.height());
    const int width = right - left;
    const int height = bottom - top;
    if (width == 0 || height == 0) return {};
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto row =
            source.pixels().begin() +
            static_cast<std::ptrdiff_t>((static_cast<size_t>(top + y) * source.width() + left) * 4);
        std::copy(row, row + width * 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    return Bitmap(width, height, std::move(pixels));
}

}  // namespace engine
