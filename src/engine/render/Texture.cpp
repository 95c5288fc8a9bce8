/*
 * Makes SDL textures from encoded pictures, bitmaps or raw RGBA bytes. Every route ends in
 * FromPixels, which checks the size, creates the texture, uploads the pixels and hands ownership
 * to a Texture. For an offscreen renderer the texture also keeps its own copy of the pixels, and
 * Update refreshes that copy together with the SDL texture.
 */
#include "engine/render/Texture.h"

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlSupport.h"

namespace engine {
namespace {

// RGBA bytes as 0xAARRGGBB pixels.
void CopyPixels(std::span<const std::uint8_t> rgba, std::vector<std::uint32_t>& pixels) {
    // Four bytes make one pixel: 11 22 33 44 becomes 0x44112233.
    pixels.resize(rgba.size() / 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        pixels[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 |
                    std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]};
    }
}

}  // namespace

void Texture::Deleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

Texture::Texture(SDL_Texture* texture, SizeI size) : m_texture(texture), m_size(size) {}

base::Result<Texture> Texture::Decode(Renderer& renderer, std::span<const std::byte> bytes) {
    base::Result<Bitmap> image = Bitmap::Decode(bytes);
    if (!image) return image.error();
    return FromImage(renderer, *image);
}

// A picture that fails to decode or upload leaves its error in its place, so the others still load
// and the results keep the order of the decoded images.
std::vector<base::Result<Texture>> Texture::DecodeAll(
    Renderer& renderer, const std::vector<std::span<const std::byte>>& pictures) {
    std::vector<base::Result<Texture>> textures;
    textures.reserve(pictures.size());
    for (base::Result<Bitmap>& image : Bitmap::DecodeAll(pictures)) {
        if (image) {
            textures.push_back(FromImage(renderer, *image));
        } else {
            textures.push_back(image.error());
        }
    }
    return textures;
}

base::Result<Texture> Texture::FromImage(Renderer& renderer, const Bitmap& image) {
    return FromPixels(renderer, image.width(), image.height(), image.pixels());
}

base::Result<Texture> Texture::FromPixels(Renderer& renderer, int width, int height,
                                          std::span<const std::uint8_t> rgba) {
    // The cast makes the product size_t, so large sizes do not overflow int. A 100x50 picture
    // needs exactly 20000 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "pixel data does not match the size");
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which matches the
    // input.
    SDL_Texture* texture = SDL_CreateTexture(renderer.native(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return sdl::LastError(base::Error::Code::Unknown, "cannot create texture");
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    if (SDL_UpdateTexture(texture, nullptr, rgba.data(), width * 4) != 0) {
        // The error is read before the texture is destroyed, since a later SDL call could replace
        // it. No Texture owns the handle yet, so it is released by hand.
        base::Error error = sdl::LastError(base::Error::Code::Unknown, "cannot fill texture");
        SDL_DestroyTexture(texture);
        return error;
    }
    Texture made(texture, {width, height});
    if (renderer.isOffscreen()) CopyPixels(rgba, made.m_pixels);
    return made;
}

base::Status Texture::Update(const Bitmap& image) {
    // The SDL texture keeps the size it was created with, so a picture of another size needs a new
    // Texture.
    if (image.size() != m_size) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "picture size differs from the texture");
    }
    if (SDL_UpdateTexture(m_texture.get(), nullptr, image.pixels().data(), image.width() * 4) !=
        0) {
        return sdl::LastError(base::Error::Code::Unknown, "cannot update texture");
    }
    // A copy exists only if FromPixels made one. It is refreshed after the upload succeeds, so a
    // failed update leaves it as it was.
    if (!m_pixels.empty()) CopyPixels(image.pixels(), m_pixels);
    return base::Ok();
}

}  // namespace engine
