#pragma once

#include "engine/ui/Graphic.h"
#include "novel/ui/PictureCache.h"

namespace novel::ui {

// Draws one scenario picture in its rectangle: the picture's texture when there is one, else a
// block of its average colour. Stand-in pictures (a pixel or so) are drawn as rounded cards.
// The colour and tint multiply the picture as for any graphic, so fades set the alpha.
class PictureGraphic final : public engine::ui::Graphic {
public:
    // Borrowed from the cache, which outlives the scene's views; null draws nothing.
    void SetPicture(const PictureCache::Picture* picture) { m_picture = picture; }
    const PictureCache::Picture* picture() const { return m_picture; }
    // Corner radius (units) for a stand-in card.
    void SetCardRadius(float radius) { m_cardRadius = radius; }

    void Draw(engine::ui::DrawContext& context) override;
    std::string typeName() const override { return "PictureGraphic"; }

private:
    const PictureCache::Picture* m_picture = nullptr;
    float m_cardRadius = 0.0f;
};

}  // namespace novel::ui
