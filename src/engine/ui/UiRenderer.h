#pragma once

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"

namespace engine {
class Player;
class Renderer;
class SceneManager;
class TextRenderer;
}  // namespace engine

namespace engine::ui {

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
