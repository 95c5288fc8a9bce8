/*
 * Walks each canvas's tree and paints it through a UiPainter. DrawVisitor links the two: the walk
 * reports masks and graphics, and the visitor turns them into clips and Draw calls on a shared
 * DrawContext. RenderFrame wraps Draw in a whole frame, AttachTo repeats that on the player's
 * render event, and CaptureCanvas runs the same walk for one canvas inside PaintToBitmap.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

class DrawVisitor final : public UiTreeVisitor {
public:
    explicit DrawVisitor(DrawContext& context) : m_context(context) {}

    void PushMask(RectTransform& mask) override {
        const PaintBox box = m_context.BeginBox(mask);
        m_context.painter().PushClip(box);
    }
    void PopMask() override { m_context.painter().PopClip(); }
    void VisitGraphic(Graphic& graphic, const GroupState& state) override {
        if (state.alpha <= 0.0f) return;
        // Set before Draw, since graphics such as Text read the group alpha from the context.
        m_context.SetGroupAlpha(state.alpha);
        graphic.Draw(m_context);
    }

private:
    DrawContext& m_context;
};

}  // namespace

UiRenderer::UiRenderer(Renderer& renderer, TextRenderer* textRenderer)
    : m_renderer(renderer), m_textRenderer(textRenderer) {}

void UiRenderer::Draw(const SceneManager& scenes) {
    UiPainter painter(m_renderer, m_textRenderer);
    const auto size = painter.outputSize();
    // Comes before Refresh so that canvases are refreshed against the current output size.
    Canvas::SetScreenSize({static_cast<float>(size[0]), static_cast<float>(size[1])});
    for (Canvas* canvas : Canvas::SortedCanvases(scenes)) {
        canvas->Refresh();
        DrawContext context(painter, *canvas);
        DrawVisitor visitor(context);
        WalkCanvas(*canvas, visitor);
    }
    painter.ResetTransform();
}

base::Result<Bitmap> UiRenderer::CaptureCanvas(Renderer& renderer, TextRenderer* textRenderer,
                                               Canvas& canvas) {
    const Vector2 screen = Canvas::screenSize();
    // Adding 0.5 before the cast rounds to the nearest pixel, so 383.6 becomes 384 rather than
    // 383.
    const int width = static_cast<int>(screen.x + 0.5f);
    const int height = static_cast<int>(screen.y + 0.5f);
    return PaintToBitmap(renderer, width, height, {0, 0, 0, 0}, [&] {
        UiPainter painter(renderer, textRenderer);
        canvas.Refresh();
        DrawContext context(painter, canvas);
        DrawVisitor visitor(context);
        WalkCanvas(canvas, visitor);
        painter.ResetTransform();
    });
}

void UiRenderer::RenderFrame(const SceneManager& scenes) {
    BeginPaintFrame(m_renderer, DrawContext::ToPaint(m_clearColor));
    Draw(scenes);
    beforePresent.Invoke(m_renderer);
    EndPaintFrame(m_renderer);
}

Subscription UiRenderer::AttachTo(Player& player) {
    SceneManager* scenes = &player.sceneManager();
    // The callback holds this renderer and the scene manager by pointer, so both must outlive the
    // subscription.
    return player.render.Subscribe([this, scenes] { RenderFrame(*scenes); });
}

}  // namespace engine::ui
