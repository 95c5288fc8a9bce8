#pragma once

#include "base/Result.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

namespace engine {
class Bitmap;
class Player;
class Renderer;
class SceneManager;
class TextRenderer;
}  // namespace engine

namespace engine::ui {

class Canvas;

// Draws every canvas of the loaded scenes through the render layer, lowest sorting order first,
// each tree in draw order, with canvas-group alpha, world transforms and rect-mask clipping.
// Borrows the renderer and the text renderer (null: texts are skipped); both must outlive it.
class UiRenderer {
public:
    UiRenderer(Renderer& renderer, TextRenderer* textRenderer);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Sets the canvases' screen size to the renderer's output and draws the canvases on what
    // the frame holds (call between the renderer's BeginFrame and EndFrame).
    void Draw(const SceneManager& scenes);
    // Clears, draws and ends a frame; beforePresent fires between drawing and presenting.
    void RenderFrame(const SceneManager& scenes);
    void SetClearColor(Color color) { m_clearColor = color; }

    // Draws one canvas's tree alone, as it would appear on the screen, into an off-screen
    // picture of the screen's size (transparent where the canvas draws nothing) and reads it
    // back: a photo of part of the scene. Fails as PaintToBitmap does.
    static base::Result<Bitmap> CaptureCanvas(Renderer& renderer, TextRenderer* textRenderer,
                                              Canvas& canvas);

    // The finished frame before a window shows it: the moment to read pixels (a screenshot),
    // since a presented window frame cannot be read back.
    Event<Renderer&> beforePresent;

    // Renders a frame each time the player renders; drop the subscription to stop.
    [[nodiscard]] Subscription AttachTo(Player& player);

private:
    Renderer& m_renderer;
    TextRenderer* m_textRenderer;
    Color m_clearColor = Color::Black();
};

}  // namespace engine::ui
