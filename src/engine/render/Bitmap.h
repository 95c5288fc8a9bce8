#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/render/PixelGeometry.h"

namespace engine {

// Pixels in memory: RGBA, 8 bits each, rows top to bottom with no padding. A plain value;
// what the renderer reads back and what PNG files become.
class Bitmap {
public:
    Bitmap() = default;
    // Pixels must hold width * height * 4 bytes.
    Bitmap(int width, int height, std::vector<std::uint8_t> pixels);
    // A picture of one colour.
    static Bitmap Filled(int width, int height, Rgba8 color);

    // PNG or JPEG bytes. Fails with BadData on bytes SDL_image cannot decode.
    static base::Result<Bitmap> Decode(std::span<const std::byte> bytes);
    static base::Result<Bitmap> Load(const std::string& path);
    // Decodes several pictures at once, each on its own thread: the same results as Decode
    // one after the other, in the same order, in the time of the slowest.
    static std::vector<base::Result<Bitmap>> DecodeAll(
        const std::vector<std::span<const std::byte>>& pictures);

    // Fails with IoError when the file cannot be written.
    base::Status SavePng(const std::string& path) const;
    base::Result<std::vector<std::uint8_t>> EncodePng() const;

    int width() const { return m_width; }
    int height() const { return m_height; }
    SizeI size() const { return {m_width, m_height}; }
    bool empty() const { return m_width == 0 || m_height == 0; }
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    std::vector<std::uint8_t>& pixels() { return m_pixels; }

    // Out-of-range reads answer transparent black.
    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 color);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace engine
