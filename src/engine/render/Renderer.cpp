/*
 * Turns drawing calls given in units into SDL render calls or direct pixel writes. Rectangles,
 * sprites and 9-slices end in DrawQuad, or in DrawNineSliceMesh when turned, and both map them
 * through the current transform. Off screen, DrawQuad writes axis-aligned fills and unscaled
 * copies of textures that keep their pixels into the surface itself and leaves the rest to SDL.
 * SDL may still hold queued commands, so direct writes flush them first to keep the drawing order.
 * Transforms, clips and render targets are stacks: a push needs its matching pop, and BeginFrame
 * empties them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlSupport.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Larger corners are drawn from the largest texture, scaled.
constexpr int MaxCornerRadiusPixels = 128;

SDL_Color ToSdl(Rgba8 color) { return {color.r, color.g, color.b, color.a}; }

// The tint with the style's alpha multiplied in.
Color StyleColor(const SpriteStyle& style) {
    // Only the style's factor is clamped: a tint alpha of 0.8 with a style alpha of 0.5 gives 0.4,
    // and a style alpha of 3 counts as 1.
    return style.tint.WithAlpha(style.tint.a * std::clamp(style.alpha, 0.0f, 1.0f));
}

// A white square of side 2r+1 whose corners are quarter circles of radius r, with coverage
// from the distance of each pixel centre to the arc.
Bitmap RoundedCornerImage(int radius) {
    // The one extra row and column in the middle belong to no corner and stay opaque, which gives
    // a 9-slice a solid strip to stretch. Radius 4 makes a side of 9, with row 4 and column 4
    // solid.
    const int side = radius * 2 + 1;
    Bitmap image = Bitmap::Filled(side, side, {255, 255, 255, 255});
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Each corner measures from its own arc centre: with radius 4 the left corners use x =
            // 4 and the right ones x = 5, on either side of the solid column.
            const float cx =
                x < radius ? static_cast<float>(radius) : static_cast<float>(radius + 1);
            const float cy =
                y < radius ? static_cast<float>(radius) : static_cast<float>(radius + 1);
            if (x == radius || y == radius) continue;
            const float dx = (x + 0.5f) - cx;
            const float dy = (y + 0.5f) - cy;
            const float distance = std::sqrt(dx * dx + dy * dy);
            // The added half pixel makes the edge a ramp one pixel wide around the arc. With
            // radius 4, pixel (0, 0) lies 4.95 from the centre and gets 0, pixel (1, 0) at 4.30
            // gets 0.20 and pixel (1, 1) at 3.54 gets 0.96.
            const float coverage =
                std::clamp(static_cast<float>(radius) - distance + 0.5f, 0.0f, 1.0f);
            image.SetPixel(x, y, Rgba8::From(Color::White().WithAlpha(coverage)));
        }
    }
    return image;
}

}  // namespace

base::Result<std::unique_ptr<Renderer>> Renderer::CreateOffscreen(SizeI size) {
    if (size.width <= 0 || size.height <= 0) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "off-screen size must be positive");
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return sdl::LastError(base::Error::Code::Unknown, "cannot create off-screen surface");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // The error is built before the surface is freed, since a later SDL call may replace SDL's
        // error text.
        base::Error error =
            sdl::LastError(base::Error::Code::Unknown, "cannot create software renderer");
        SDL_FreeSurface(surface);
        return error;
    }
    // From here the Renderer owns both objects. Its non-null surface is also what marks it as off
    // screen and turns on the direct pixel writes.
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

base::Result<std::unique_ptr<Renderer>> Renderer::CreateForWindow(Window& window, VSync vsync) {
    SDL_Renderer* renderer = nullptr;
    if (window.drawing() == Window::Drawing::Software) {
        // Straight into the window's own surface: SDL would otherwise show that surface
        // through an OpenGL texture, loading OpenGL after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window.m_window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        Uint32 flags = SDL_RENDERER_ACCELERATED;
        if (vsync == VSync::On) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer = SDL_CreateRenderer(window.m_window, -1, flags);
    }
    // A failed first attempt of either kind gets one more try with the software renderer, without
    // the vsync flag; the caller sees an error only when that fails too.
    if (!renderer) {
        base::Log::Warning(std::string("No accelerated renderer, drawing in software: ") +
                           SDL_GetError());
        renderer = SDL_CreateRenderer(window.m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return sdl::LastError(base::Error::Code::Unsupported, "cannot create renderer");
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : m_renderer(renderer), m_surface(surface) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    // Textures must go before the renderer that made them, and the map would otherwise outlive it,
    // because members are destroyed after this body. The surface goes last because the software
    // renderer draws into it.
    m_roundedCorners.clear();
    SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

std::string Renderer::driverName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) != 0 || !info.name) return "";
    return info.name;
}

bool Renderer::isAccelerated() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(m_renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

// A bound render texture wins over the window or surface, so the result changes between PushTarget
// and PopTarget. ReadPixels relies on this to size its buffer.
SizeI Renderer::outputSize() const {
    SizeI size;
    if (SDL_Texture* target = SDL_GetRenderTarget(m_renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &size.width, &size.height);
        return size;
    }
    SDL_GetRendererOutputSize(m_renderer, &size.width, &size.height);
    return size;
}

void Renderer::BeginFrame(Color clear) {
    // A target left over from the last frame has to be unbound before the clear below, or the
    // clear would land in that texture. Its saved stacks are dropped rather than restored, as a
    // frame starts with empty ones.
    if (!m_targets.empty()) {
        base::Log::Warning("Renderer: frame began with a render texture still pushed");
        m_targets.clear();
        SDL_SetRenderTarget(m_renderer, nullptr);
    }
    m_transform = Matrix2D{};
    m_transforms.clear();
    m_clips.clear();
    m_clippedOut = false;
    m_stats = {};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const Rgba8 bytes = Rgba8::From(clear);
    if (m_surface) {
        // The fill below bypasses SDL, so anything still queued from before must land first;
        // flushed later, it would appear on top of the cleared surface.
        SDL_RenderFlush(m_renderer);
        FillPixels({static_cast<std::uint8_t*>(m_surface->pixels), m_surface->pitch, m_surface->w,
                    m_surface->h},
                   {0, 0, m_surface->w, m_surface->h},
                   SDL_MapRGBA(m_surface->format, bytes.r, bytes.g, bytes.b, bytes.a));
        return;
    }
    SDL_SetRenderDrawColor(m_renderer, bytes.r, bytes.g, bytes.b, bytes.a);
    SDL_RenderClear(m_renderer);
}

void Renderer::EndFrame() {
    // Unbalanced pushes are only reported here. The stacks stay as they are until the next
    // BeginFrame empties them.
    if (!m_transforms.empty() || !m_clips.empty() || !m_targets.empty()) {
        base::Log::Warning("Renderer: frame ended with transforms or clips still pushed");
    }
    if (!m_surface) SDL_RenderPresent(m_renderer);
}

void Renderer::PushTarget(RenderTexture& target, Color clear) {
    // A null SDL target stands for the window or the surface, so saving the current one lets
    // render textures nest: popping the inner one returns to the outer one. The stacks are moved,
    // not copied, and the clears below bring the moved-from vectors back to a known empty state.
    m_targets.push_back({SDL_GetRenderTarget(m_renderer), m_transform, std::move(m_transforms),
                         std::move(m_clips)});
    m_transform = Matrix2D{};
    m_transforms.clear();
    m_clips.clear();
    SDL_SetRenderTarget(m_renderer, target.texture().native());
    // With the clip stack now empty, this lifts SDL's clip on the new target and resets
    // m_clippedOut; otherwise an empty clip outside would also suppress drawing into the texture.
    ApplyClip();
    const Rgba8 bytes = Rgba8::From(clear);
    SDL_SetRenderDrawColor(m_renderer, bytes.r, bytes.g, bytes.b, bytes.a);
    SDL_RenderClear(m_renderer);
}

void Renderer::PopTarget() {
    if (m_targets.empty()) {
        base::Log::Warning("Renderer: PopTarget without a pushed render texture");
        return;
    }
    SavedTarget saved = std::move(m_targets.back());
    m_targets.pop_back();
    // The target is switched back before ApplyClip, so that the restored clip is set on the target
    // it belongs to and m_clippedOut matches it again.
    SDL_SetRenderTarget(m_renderer, saved.target);
    m_transform = saved.transform;
    m_transforms = std::move(saved.transforms);
    m_clips = std::move(saved.clips);
    ApplyClip();
}

void Renderer::PushTransform(const Matrix2D& transform) {
    m_transforms.push_back(m_transform);
    // The new map works in the units of the current one: under a canvas scale of 2, a pushed move
    // of 10 units shifts drawing by 20 pixels. The stack holds the earlier combined maps, so
    // PopTransform restores one exactly and needs no inverse.
    m_transform = m_transform * transform;
}

void Renderer::PopTransform() {
    if (m_transforms.empty()) {
        base::Log::Warning("Renderer: PopTransform without a pushed transform");
        return;
    }
    m_transform = m_transforms.back();
    m_transforms.pop_back();
}

void Renderer::PushClip(const RectF& rect) {
    // Clips are stored in output pixels, not units, so transforms pushed or popped later leave
    // them in place. All four corners are mapped because a rotation can make any of them the
    // outermost one.
    const Vector2 corners[4] = {m_transform.Apply({rect.x, rect.y}),
                                m_transform.Apply({rect.right(), rect.y}),
                                m_transform.Apply({rect.right(), rect.bottom()}),
                                m_transform.Apply({rect.x, rect.bottom()})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vector2& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Whole pixels: a pixel is inside when its centre is.
    left = std::round(left);
    top = std::round(top);
    // The edges are rounded and the size is taken from them, as DrawQuad does, so a clip and a
    // fill of the same rectangle cover the same pixels. At a scale of 1.5, a rectangle from 1 to 4
    // maps to 1.5 and 6, rounds to 2 and 6 and is 4 pixels wide.
    RectF pixels{left, top, std::round(right) - left, std::round(bottom) - top};
    // Each entry is already cut by the ones below it, so the top of the stack alone is the full
    // clip. An empty result is pushed as well, which keeps PopClip paired.
    if (!m_clips.empty()) pixels = pixels.Intersect(m_clips.back());
    m_clips.push_back(pixels);
    ApplyClip();
}

void Renderer::PopClip() {
    if (m_clips.empty()) {
        base::Log::Warning("Renderer: PopClip without a pushed clip");
        return;
    }
    m_clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    if (m_clips.empty()) {
        m_clippedOut = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const RectF& clip = m_clips.back();
    // SDL reads an empty rectangle as "no clipping", so an empty clip is kept here instead.
    m_clippedOut = clip.IsEmpty();
    // SDL keeps its earlier clip in this case; m_clippedOut makes DrawQuad and DrawNineSliceMesh
    // skip their work instead.
    if (m_clippedOut) return;
    const SDL_Rect rect{static_cast<int>(clip.x), static_cast<int>(clip.y),
                        static_cast<int>(clip.width), static_cast<int>(clip.height)};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void Renderer::FillRect(const RectF& rect, Color color) { DrawQuad(nullptr, {}, rect, color); }

void Renderer::FillRoundedRect(const RectF& rect, float radius, Color color) {
    if (rect.IsEmpty()) return;
    // For a rectangle of 100 by 40, a radius of 30 is capped at 20. Under a scale of 2 that
    // becomes 40 pixels, the radius of the corner texture used.
    radius = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const int radiusPixels = static_cast<int>(std::lround(radius * ScaleFactor(m_transform)));
    // A radius that rounds to no pixels draws as a plain rectangle. This also keeps the border
    // above zero for the division below.
    if (radiusPixels < 1) {
        FillRect(rect, color);
        return;
    }
    const int textureRadius = std::min(radiusPixels, MaxCornerRadiusPixels);
    const Texture& corners = RoundedCornerTexture(textureRadius);
    const float border = static_cast<float>(textureRadius);
    if (!IsAxisAligned(m_transform)) {
        // Turned: one mesh, so the pieces share their edges exactly.
        SpriteStyle style;
        style.tint = color;
        // The slice scale brings the border back to the wanted radius in units: a radius of 20
        // drawn from a 40-pixel corner gives 0.5.
        DrawNineSlice(corners, rect, {border, border, border, border, radius / border}, style);
        return;
    }
    // The four corners come from the texture; the cross between them is solid, so it is
    // filled directly (a fill is much cheaper than a blended, stretched copy).
    const RectF source[4] = {{0, 0, border, border},
                             {border + 1, 0, border, border},
                             {0, border + 1, border, border},
                             {border + 1, border + 1, border, border}};
    const RectF target[4] = {{rect.x, rect.y, radius, radius},
                             {rect.right() - radius, rect.y, radius, radius},
                             {rect.x, rect.bottom() - radius, radius, radius},
                             {rect.right() - radius, rect.bottom() - radius, radius, radius}};
    for (int i = 0; i < 4; ++i) DrawQuad(&corners, source[i], target[i], color);
    // The three fills and the corners tile the rectangle without overlap; a pixel covered twice
    // would come out darker or denser with a translucent colour. For 100 by 40 with radius 10 they
    // measure 80 by 10, 100 by 20 and 80 by 10.
    FillRect({rect.x + radius, rect.y, rect.width - 2 * radius, radius}, color);
    FillRect({rect.x, rect.y + radius, rect.width, rect.height - 2 * radius}, color);
    FillRect({rect.x + radius, rect.bottom() - radius, rect.width - 2 * radius, radius}, color);
}

const Texture& Renderer::RoundedCornerTexture(int radiusPixels) {
    // One texture is kept per radius until the renderer is destroyed. The returned reference stays
    // valid when other radii are added, as std::map does not move its elements.
    auto found = m_roundedCorners.find(radiusPixels);
    if (found != m_roundedCorners.end()) return found->second;
    base::Result<Texture> texture = Texture::FromImage(*this, RoundedCornerImage(radiusPixels));
    // Creating a small static texture fails only when the renderer itself is broken.
    assert(texture.ok());
    return m_roundedCorners.emplace(radiusPixels, std::move(texture).value()).first->second;
}

// Needs an off-screen surface. The clip is also cut to the surface, so direct writes stay inside
// its pixels: on a 100 by 80 surface, a clip at (90, 10) of 30 by 20 becomes (90, 10) with 10 by
// 20. With no overlap the size is zero, never negative.
RectI Renderer::OffscreenClip() const {
    RectI pixels{0, 0, m_surface->w, m_surface->h};
    if (m_clips.empty()) return pixels;
    // The same whole pixels ApplyClip hands to SDL.
    const RectF& clip = m_clips.back();
    const int left = std::max(pixels.x, static_cast<int>(clip.x));
    const int top = std::max(pixels.y, static_cast<int>(clip.y));
    const int right =
        std::min(pixels.width, static_cast<int>(clip.x) + static_cast<int>(clip.width));
    const int bottom =
        std::min(pixels.height, static_cast<int>(clip.y) + static_cast<int>(clip.height));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

bool Renderer::BlendCopyOffscreen(const Texture& texture, const SDL_Rect& from,
                                  const SDL_FRect& target, Rgba8 color) {
    const std::uint32_t* pixels = texture.pixelCopy();
    // Scaled or cut sources stay with SDL.
    if (!pixels || !m_surface || !m_targets.empty() || static_cast<float>(from.w) != target.w ||
        static_cast<float>(from.h) != target.h || from.x < 0 || from.y < 0 || from.w <= 0 ||
        from.h <= 0 || from.x + from.w > texture.width() || from.y + from.h > texture.height()) {
        return false;
    }
    // Earlier SDL drawing has to reach the surface before this copy blends over it.
    SDL_RenderFlush(m_renderer);
    // The target position was already rounded by DrawQuad, so the casts lose nothing. The source
    // pointer starts at the first wanted pixel of rows that are texture.width() long: for a width
    // of 64 and a source at (8, 2), that is pixel 136.
    BlendCopy({static_cast<std::uint8_t*>(m_surface->pixels), m_surface->pitch, m_surface->w,
               m_surface->h},
              OffscreenClip(), static_cast<int>(target.x), static_cast<int>(target.y),
              pixels + static_cast<std::ptrdiff_t>(from.y) * texture.width() + from.x,
              texture.width(), from.w, from.h, color,
              texture.m_argbInSdl ? SourceLayout::Same : SourceLayout::Converted);
    return true;
}

void Renderer::FillOffscreen(RectI rect, Rgba8 color) {
    const RectI clip = OffscreenClip();
    const int left = std::max(rect.x, clip.x);
    const int top = std::max(rect.y, clip.y);
    const int right = std::min(rect.x + rect.width, clip.x + clip.width);
    const int bottom = std::min(rect.y + rect.height, clip.y + clip.height);
    // When the fill and the clip do not meet, the size comes out zero or negative and the next
    // line returns before any pixel is touched.
    rect = {left, top, right - left, bottom - top};
    if (rect.width <= 0 || rect.height <= 0) return;
    // Whatever SDL still holds queued lands first.
    SDL_RenderFlush(m_renderer);
    const PixelRows rows{static_cast<std::uint8_t*>(m_surface->pixels), m_surface->pitch,
                         m_surface->w, m_surface->h};
    const SDL_PixelFormat& format = *m_surface->format;
    // An opaque colour replaces the pixels, so it is packed once in the surface's format and
    // written without reading what is there. A translucent one is premultiplied and blended.
    if (color.a == 255) {
        FillPixels(rows, rect, SDL_MapRGBA(&format, color.r, color.g, color.b, color.a));
        return;
    }
    BlendFill(rows, rect,
              PremultipliedPixel(color, format.Rshift, format.Gshift, format.Bshift, format.Ashift),
              color.a);
}

Matrix2D Renderer::SpriteTransform(const RectF& destination, const SpriteStyle& style) {
    const Vector2 pivot{destination.x + destination.width * style.pivot.x,
                        destination.y + destination.height * style.pivot.y};
    // Read from right to left: the pivot moves to the origin, the sprite is scaled, then turned,
    // then moved back, so the pivot itself stays put. For a destination at (100, 50) of 40 by 20
    // with the default pivot, that fixed point is (120, 60).
    return Matrix2D::Translate({pivot.x, pivot.y}) * ClockwiseRotation(style.rotationDegrees) *
           Matrix2D::Scale({style.scale.x, style.scale.y}) *
           Matrix2D::Translate({-pivot.x, -pivot.y});
}

void Renderer::DrawTexture(const Texture& texture, const RectF& destination,
                           const SpriteStyle& style) {
    RectF source{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    // An explicit source rectangle wins over uvRect. On a texture of 256 by 128, a uvRect of {0.5,
    // 0, 0.5, 1} selects the pixels {128, 0, 128, 128}.
    if (style.sourceRect) {
        source = *style.sourceRect;
    } else if (style.uvRect) {
        source = {style.uvRect->x * source.width, style.uvRect->y * source.height,
                  style.uvRect->width * source.width, style.uvRect->height * source.height};
    }
    const Color color = StyleColor(style);
    const bool plain = style.rotationDegrees == 0.0f && style.scale == Vector2{1.0f, 1.0f};
    if (plain) {
        DrawQuad(&texture, source, destination, color);
        return;
    }
    // Rotation and scale go through the transform stack, so DrawQuad sees one combined map and
    // picks its path by it: a positive scale alone stays on the pixel-snapped path, while a
    // quarter turn goes to the triangles.
    PushTransform(SpriteTransform(destination, style));
    DrawQuad(&texture, source, destination, color);
    PopTransform();
}

void Renderer::DrawNineSlice(const Texture& texture, const RectF& destination,
                             const NineSlice& slice, const SpriteStyle& style) {
    if (destination.IsEmpty()) return;
    RectF source{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
    if (style.sourceRect) source = *style.sourceRect;
    const Color color = StyleColor(style);

    float left = slice.left * slice.scale, right = slice.right * slice.scale;
    float top = slice.top * slice.scale, bottom = slice.bottom * slice.scale;
    // Borders wider than the destination shrink together and keep their ratio: 20 and 20 in a
    // width of 30 are scaled by 0.75 to 15 and 15, leaving no width for the centre. Height is
    // handled separately, so a corner may shrink along one axis only.
    if (left + right > destination.width && left + right > 0.0f) {
        const float shrink = destination.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (top + bottom > destination.height && top + bottom > 0.0f) {
        const float shrink = destination.height / (top + bottom);
        top *= shrink;
        bottom *= shrink;
    }
    // Four cuts per axis bound three slices. The source cuts use the unscaled borders in texture
    // pixels, the destination cuts the scaled and perhaps shrunk ones in units.
    const float sx[4] = {source.x, source.x + slice.left, source.right() - slice.right,
                         source.right()};
    const float sy[4] = {source.y, source.y + slice.top, source.bottom() - slice.bottom,
                         source.bottom()};
    const float dx[4] = {destination.x, destination.x + left, destination.right() - right,
                         destination.right()};
    const float dy[4] = {destination.y, destination.y + top, destination.bottom() - bottom,
                         destination.bottom()};

    const bool plain = style.rotationDegrees == 0.0f && style.scale == Vector2{1.0f, 1.0f};
    if (!plain) PushTransform(SpriteTransform(destination, style));
    // The test comes after the style's transform is pushed, so a turn from either the caller or
    // the style selects the mesh.
    if (!IsAxisAligned(m_transform)) {
        DrawNineSliceMesh(texture, sx, sy, dx, dy, color);
        if (!plain) PopTransform();
        return;
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const RectF part{sx[column], sy[row], sx[column + 1] - sx[column],
                             sy[row + 1] - sy[row]};
            const RectF target{dx[column], dy[row], dx[column + 1] - dx[column],
                               dy[row + 1] - dy[row]};
            if (part.IsEmpty() || target.IsEmpty()) continue;
            DrawQuad(&texture, part, target, color);
        }
    }
    if (!plain) PopTransform();
}

void Renderer::DrawQuad(const Texture* texture, const RectF& source, const RectF& local,
                        Color tint) {
    const Rgba8 color = Rgba8::From(tint);
    if (m_clippedOut || local.IsEmpty() || color.a == 0) {
        ++m_stats.culled;
        return;
    }
    ++m_stats.drawCalls;
    SDL_Texture* native = texture ? texture->native() : nullptr;
    if (IsAxisAligned(m_transform)) {
        // Snap each edge to the nearest pixel boundary, so pieces that share an edge (9-slice
        // parts, the pieces of a rounded rectangle) meet with no gap and no overlap.
        const Vector2 topLeft = m_transform.Apply({local.x, local.y});
        const Vector2 bottomRight = m_transform.Apply({local.right(), local.bottom()});
        const float left = std::round(topLeft.x), top = std::round(topLeft.y);
        const SDL_FRect target{left, top, std::round(bottomRight.x) - left,
                               std::round(bottomRight.y) - top};
        // Both edges can round to the same boundary: a sliver from 10.1 to 10.4 becomes 10 to 10
        // and draws nothing.
        if (target.w <= 0.0f || target.h <= 0.0f) return;
        // The surface is the current target only while no render texture is pushed; otherwise the
        // fill has to go through SDL to land in that texture.
        if (!native && m_surface && m_targets.empty()) {
            FillOffscreen({static_cast<int>(left), static_cast<int>(top),
                           static_cast<int>(target.w), static_cast<int>(target.h)},
                          color);
            return;
        }
        if (!native) {
            // Opaque fills need no blending, which the software renderer does per pixel.
            SDL_SetRenderDrawBlendMode(m_renderer,
                                       color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(m_renderer, &target);
            return;
        }
        const SDL_Rect from{static_cast<int>(std::lround(source.x)),
                            static_cast<int>(std::lround(source.y)),
                            static_cast<int>(std::lround(source.width)),
                            static_cast<int>(std::lround(source.height))};
        // The direct copy takes the tint as an argument, so the texture's modulation is set only
        // when SDL has to do the drawing.
        if (BlendCopyOffscreen(*texture, from, target, color)) return;
        SDL_SetTextureColorMod(native, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(native, color.a);
        SDL_RenderCopyF(m_renderer, native, &from, &target);
        return;
    }

    // Rotated, skewed or flipped: two textured triangles.
    const Vector2 corners[4] = {{local.x, local.y},
                                {local.right(), local.y},
                                {local.right(), local.bottom()},
                                {local.x, local.bottom()}};
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (native) {
        const float width = static_cast<float>(texture->width());
        const float height = static_cast<float>(texture->height());
        u0 = source.x / width;
        v0 = source.y / height;
        u1 = source.right() / width;
        v1 = source.bottom() / height;
        // On this path the tint travels in the vertex colours, so the texture's modulation returns
        // to neutral instead of keeping the tint of an earlier copy.
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
    }
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = m_transform.Apply(corners[i]);
        vertices[i].position = {p.x, p.y};
        vertices[i].color = ToSdl(color);
        vertices[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    // Both triangles share the diagonal from the top-left to the bottom-right corner.
    static const int Indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, native, vertices, 4, Indices, 6);
}

void Renderer::DrawNineSliceMesh(const Texture& texture, const float sx[4], const float sy[4],
                                 const float dx[4], const float dy[4], Color tint) {
    const Rgba8 color = Rgba8::From(tint);
    if (m_clippedOut || color.a == 0 || dx[3] <= dx[0] || dy[3] <= dy[0]) {
        ++m_stats.culled;
        return;
    }
    ++m_stats.drawCalls;
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    // Neighbouring slices use the same mapped vertices from this 4 by 4 grid, so no gap can open
    // between them at any angle.
    SDL_Vertex vertices[16];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const Vector2 p = m_transform.Apply({dx[column], dy[row]});
            SDL_Vertex& vertex = vertices[row * 4 + column];
            vertex.position = {p.x, p.y};
            vertex.color = ToSdl(color);
            vertex.tex_coord = {sx[column] / width, sy[row] / height};
        }
    }
    int indices[54];
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Collapsed slices (zero-width borders) add nothing.
            if (dx[column + 1] <= dx[column] || dy[row + 1] <= dy[row]) continue;
            // In a grid four vertices wide, +1 is the right neighbour, +4 the one below and +5 the
            // one diagonally opposite. Row 1, column 2 starts at vertex 6 and gives 6, 7, 11 and
            // 6, 11, 10. Nine such cells need at most the 54 indices reserved.
            const int topLeft = row * 4 + column;
            const int quad[6] = {topLeft, topLeft + 1, topLeft + 5,
                                 topLeft, topLeft + 5, topLeft + 4};
            for (int index : quad) indices[count++] = index;
        }
    }
    SDL_SetTextureColorMod(texture.native(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.native(), 255);
    SDL_RenderGeometry(m_renderer, texture.native(), vertices, 16, indices, count);
}

base::Result<Bitmap> Renderer::ReadPixels() const {
    const SizeI size = outputSize();
    // Four bytes per pixel with no padding between rows, which is why the pitch passed below is
    // width * 4. The cast comes first so the product is computed in size_t.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size.width) * size.height * 4);
    SDL_RenderFlush(m_renderer);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                             size.width * 4) != 0) {
        return sdl::LastError(base::Error::Code::Unknown, "cannot read pixels");
    }
    return Bitmap(size.width, size.height, std::move(pixels));
}

base::Status Renderer::SaveScreenshot(const std::string& path) const {
    base::Result<Bitmap> image = ReadPixels();
    // A failed read is returned as it is and no save is attempted.
    if (!image) return image.error();
    return image->SavePng(path);
}

}  // namespace engine
