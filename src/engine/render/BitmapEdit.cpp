#include "engine/render/BitmapEdit.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bitmap ScaleDownToFit(const Bitmap& source, int maxSide) {
    const int width = source.width();
    const int height = source.height();
    if (maxSide <= 0 || source.empty() || std::max(width, height) <= maxSide) return source;
    const double ratio = static_cast<double>(maxSide) / std::max(width, height);
    const int newWidth = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int newHeight = std::max(1, static_cast<int>(std::lround(height * ratio)));
    std::vector<std::uint8_t> pixels(static_cast<size_t>(newWidth) * newHeight * 4);
    const std::vector<std::uint8_t>& from = source.pixels();
    for (int y = 0; y < newHeight; ++y) {
        const int y0 = static_cast<int>(static_cast<long long>(y) * height / newHeight);
        const int y1 =
            std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * height / newHeight));
        for (int x = 0; x < newWidth; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * width / newWidth);
            const int x1 = std::max(
                x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * width / newWidth));
            unsigned long long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = &from[(static_cast<size_t>(sy) * width + x0) * 4];
                for (int sx = x0; sx < x1; ++sx, row += 4) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
                }
            }
            const unsigned long long count = static_cast<unsigned long long>(y1 - y0) * (x1 - x0);
            std::uint8_t* out = &pixels[(static_cast<size_t>(y) * newWidth + x) * 4];
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return Bitmap(newWidth, newHeight, std::move(pixels));
}

Bitmap Crop(const Bitmap& source, RectI area) {
    const int left = std::clamp(area.x, 0, source.width());
    const int top = std::clamp(area.y, 0, source.height());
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
