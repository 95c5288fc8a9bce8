#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base/Result.h"
#include "engine/render/PixelGeometry.h"

struct SDL_Texture;

namespace engine {

class Bitmap;
class Renderer;

// One picture on a renderer. Move-only: each SDL texture has exactly one owner, and
// destroying the Texture frees it. The renderer that made it must outlive it.
class Texture {
public:
    // PNG or JPEG bytes. Fails with BadData on bytes SDL_image cannot decode.
    static base::Result<Texture> Decode(Renderer& renderer, std::span<const std::byte> bytes);
    // Several pictures decoded at once (see Bitmap::DecodeAll), in the same order.
    static std::vector<base::Result<Texture>> DecodeAll(
        Renderer& renderer, const std::vector<std::span<const std::byte>>& pictures);
    static base::Result<Texture> FromImage(Renderer& renderer, const Bitmap& image);
    // rgba holds width * height * 4 bytes, rows top to bottom.
    static base::Result<Texture> FromPixels(Renderer& renderer, int width, int height,
                                            std::span<const std::uint8_t> rgba);

    // Replaces the pixels of a texture of the same size (a camera frame, a redrawn picture).
    base::Status Update(const Bitmap& image);

    SizeI size() const { return m_size; }
    int width() const { return m_size.width; }
    int height() const { return m_size.height; }

private:
    friend class Renderer;
    friend class GlyphAtlas;
    friend class RenderTexture;
    struct Deleter {
        void operator()(SDL_Texture* texture) const;
    };

    Texture(SDL_Texture* texture, SizeI size);
    SDL_Texture* native() const { return m_texture.get(); }
    // Pixels 0xAARRGGBB, rows top to bottom, when the texture keeps a copy; else null.
    const std::uint32_t* pixelCopy() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }

    std::unique_ptr<SDL_Texture, Deleter> m_texture;
    SizeI m_size;
    // Textures of an off-screen renderer keep their pixels too, so the renderer can blend them
    // into its surface with its own loop instead of SDL's generic blit.
    std::vector<std::uint32_t> m_pixels;
    // False when SDL holds the pixels as RGBA bytes (pictures), true for 0xAARRGGBB (glyphs).
    bool m_argbInSdl = false;
};

}  // namespace engine
