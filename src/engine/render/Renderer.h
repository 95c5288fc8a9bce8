#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/render/PixelGeometry.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PixelBlend.h"
#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {

class RenderTexture;
class Window;

// How a texture is drawn into its destination rectangle.
struct SpriteStyle {
    // Part of the texture in texture pixels; the whole texture when unset.
    std::optional<RectF> sourceRect;
    // Part of the texture in 0..1 coordinates, y down; used when sourceRect is unset.
    std::optional<RectF> uvRect;
    Color tint = Color::White();
    // Multiplies the tint's alpha.
    float alpha = 1.0f;
    // Clockwise on screen, about the pivot.
    float rotationDegrees = 0.0f;
    // The pivot inside the destination, 0..1 from its top-left corner.
    Vector2 pivot{0.5f, 0.5f};
    Vector2 scale{1.0f, 1.0f};
};

// The fixed borders of a 9-slice sprite, in texture pixels. `scale` is how many drawing
// units one texture pixel of the border spans.
struct NineSlice {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float scale = 1.0f;
};

// Draws 2D frames with SDL's renderer, either into a window or off screen into a software
// surface; the drawing calls are the same for both. Callers draw in units: the renderer keeps
// a stack of transforms (the UI pushes its canvas scale) and a stack of clip rectangles.
// Textures made on a renderer must be destroyed before it. Not copyable.
class Renderer {
public:
    enum class VSync { Off, On };

    struct FrameStats {
        int drawCalls = 0;
        int culled = 0;
    };

    // Off screen: an SDL software renderer drawing into a surface of this many pixels. Needs
    // no display and no video subsystem.
    static base::Result<std::unique_ptr<Renderer>> CreateOffscreen(SizeI size);
    // In a window: an accelerated renderer when there is one, else the software one.
    static base::Result<std::unique_ptr<Renderer>> CreateForWindow(Window& window, VSync vsync);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The size in pixels of what is drawn into now: the pushed render texture, else the
    // window's drawable (which follows resizes) or the off-screen surface.
    SizeI outputSize() const;
    bool isOffscreen() const { return m_surface != nullptr; }
    // SDL's name for the render driver ("opengl", "software", ...) and whether it draws on the
    // graphics device (or the system's OpenGL) rather than in SDL's own software.
    std::string driverName() const;
    bool isAccelerated() const;

    // Clears to the colour and empties the transform and clip stacks.
    void BeginFrame(Color clear = Color::Black());
    // Shows the frame in a window; nothing off screen.
    void EndFrame();
    const FrameStats& stats() const { return m_stats; }

    // Draws into the render texture until PopTarget: clears it, and starts it with its own
    // empty transform and clip stacks; PopTarget restores the previous target and stacks.
    // The render texture must outlive its time on the stack.
    void PushTarget(RenderTexture& target, Color clear = Color::Clear());
    void PopTarget();

    // The pushed transform applies after (inside) the current one.
    void PushTransform(const Matrix2D& transform);
    void PopTransform();
    const Matrix2D& transform() const { return m_transform; }

    // Limits drawing to the rectangle (in current units; its bounding box when rotated),
    // intersected with the enclosing clip.
    void PushClip(const RectF& rect);
    void PopClip();
    // The current clip in pixels; unset when nothing clips.
    std::optional<RectF> clipRect() const {
        return m_clips.empty() ? std::nullopt : std::optional(m_clips.back());
    }

    void FillRect(const RectF& rect, Color color);
    // Corners of the given radius (in units), anti-aliased; the radius is capped at half the
    // shorter side.
    void FillRoundedRect(const RectF& rect, float radius, Color color);
    void DrawTexture(const Texture& texture, const RectF& destination,
                     const SpriteStyle& style = {});
    // Corners keep their size, edges stretch along one axis, the centre along both. When the
    // destination is smaller than the borders they shrink in proportion.
    void DrawNineSlice(const Texture& texture, const RectF& destination, const NineSlice& slice,
                       const SpriteStyle& style = {});

    // What was drawn so far into the current target (call before EndFrame in a window).
    base::Result<Bitmap> ReadPixels() const;
    base::Status SaveScreenshot(const std::string& path) const;

private:
    friend class Texture;
    friend class GlyphAtlas;
    friend class TextRenderer;
    friend class RenderTexture;

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Renderer* native() const { return m_renderer; }

    // The map a sprite style adds inside the destination rectangle.
    static Matrix2D SpriteTransform(const RectF& destination, const SpriteStyle& style);
    // Draws one quad: `source` in texture pixels (ignored without texture), `local` in the
    // current units. Null texture fills with the colour.
    void DrawQuad(const Texture* texture, const RectF& source, const RectF& local, Color tint);
    // A 9-slice as one mesh (shared edges never seam), for turned or flipped transforms.
    void DrawNineSliceMesh(const Texture& texture, const float sx[4], const float sy[4],
                           const float dx[4], const float dy[4], Color tint);
    void ApplyClip();
    // A fill of whole pixels straight into the off-screen surface (no render texture pushed),
    // inside the current clip; the same bytes SDL's fill gives, blended when translucent.
    void FillOffscreen(RectI rect, Rgba8 color);
    // An unscaled, tinted copy of a texture that keeps its pixels, blended straight into the
    // off-screen surface; false (nothing drawn) when SDL has to draw it.
    bool BlendCopyOffscreen(const Texture& texture, const SDL_Rect& from, const SDL_FRect& target,
                            Rgba8 color);
    // The current clip in whole pixels of the off-screen surface.
    RectI OffscreenClip() const;
    const Texture& RoundedCornerTexture(int radiusPixels);

    SDL_Renderer* m_renderer;
    SDL_Surface* m_surface;  // owned; null in a window
    Matrix2D m_transform;
    std::vector<Matrix2D> m_transforms;
    std::vector<RectF> m_clips;
    bool m_clippedOut = false;
    struct SavedTarget {
        SDL_Texture* target;
        Matrix2D transform;
        std::vector<Matrix2D> transforms;
        std::vector<RectF> clips;
    };
    std::vector<SavedTarget> m_targets;
    FrameStats m_stats;
    std::map<int, Texture> m_roundedCorners;
};

}  // namespace engine
