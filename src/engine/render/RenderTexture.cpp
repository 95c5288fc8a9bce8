/*
 * Checks the size and the renderer's support, creates an SDL target texture and hands it over to a
 * RenderTexture, which Renderer::PushTarget can later make the place drawing goes to.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"
#include "engine/render/SdlSupport.h"

namespace engine {

base::Result<RenderTexture> RenderTexture::Create(Renderer& renderer, SizeI size) {
    if (size.width <= 0 || size.height <= 0) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "render texture size must be positive");
    }
    if (!SDL_RenderTargetSupported(renderer.native())) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "renderer cannot draw into textures");
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer.native(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!texture) return sdl::LastError(base::Error::Code::Unknown, "cannot create render texture");
    // Blending lets what is beneath show through wherever this texture stayed transparent; linear
    // scaling smooths it when it is drawn at another size.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return RenderTexture(Texture(texture, size));
}

}  // namespace engine
