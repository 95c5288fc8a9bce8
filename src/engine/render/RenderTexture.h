#pragma once

#include "base/Result.h"
#include "engine/render/PixelGeometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

// A texture the renderer can draw into (Renderer::PushTarget) and then draw, read back or
// save like any other: photo compositions, cached panels. Move-only; the renderer that made
// it must outlive it.
class RenderTexture {
public:
    // Fails with InvalidArgument on a non-positive size, Unsupported when the renderer
    // cannot draw into textures.
    static base::Result<RenderTexture> Create(Renderer& renderer, SizeI size);

    const Texture& texture() const { return m_texture; }
    SizeI size() const { return m_texture.size(); }

private:
    friend class Renderer;
    explicit RenderTexture(Texture texture) : m_texture(std::move(texture)) {}
    Texture m_texture;
};

}  // namespace engine
