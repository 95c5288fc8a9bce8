#pragma once

#include "engine/core/FrameSchedule.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiPainter.h"
#include "novel/ui/PictureCache.h"

namespace novel::ui {

// Draws one scenario picture in its rectangle: the picture's texture when there is one. A
// picture without a texture, or a stand-in of a pixel or so, is painted in its colours by its
// role: a backdrop as bands of its light and dark, a figure as a standing silhouette, a card as
// a rounded block. The colour and tint multiply the picture as for any graphic, so fades set
// the alpha.
class PictureGraphic final : public engine::ui::Graphic {
public:
    enum class StandIn { Backdrop, Figure, Card, Num };

    // Borrowed from the cache, which outlives the scene's views; null draws nothing.
    void SetPicture(const PictureCache::Picture* picture) {
        engine::FrameSchedule::Assign(m_picture, picture);
    }
    const PictureCache::Picture* picture() const { return m_picture; }
    void SetStandIn(StandIn standIn) { engine::FrameSchedule::Assign(m_standIn, standIn); }
    // Corner radius (units) of a card.
    void SetCardRadius(float radius) { engine::FrameSchedule::Assign(m_cardRadius, radius); }

    void Draw(engine::ui::DrawContext& context) override;
    std::string typeName() const override { return "PictureGraphic"; }

private:
    void DrawBackdrop(engine::ui::DrawContext& context, const engine::ui::PaintBox& box,
                      engine::Color tint) const;
    void DrawFigure(engine::ui::DrawContext& context, const engine::ui::PaintBox& box,
                    engine::Color tint) const;

    const PictureCache::Picture* m_picture = nullptr;
    StandIn m_standIn = StandIn::Card;
    float m_cardRadius = 0.0f;
};

}  // namespace novel::ui
