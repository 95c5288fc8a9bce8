#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"
#include "engine/render/SdlSupport.h"

namespace engine {

Result<RenderTexture> RenderTexture::Create(Renderer& renderer, SizeI size) {
    if (size.width <= 0 || size.height <= 0) {
        return Error::Make(Error::Code::InvalidArgument, "render texture size must be positive");
    }
    if (!SDL_RenderTargetSupported(renderer.native())) {
        return Error::Make(Error::Code::Unsupported, "renderer cannot draw into textures");
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer.native(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!texture) return sdl::LastError(Error::Code::Unknown, "cannot create render texture");
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return RenderTexture(Texture(texture, size));
}

}  // namespace engine
