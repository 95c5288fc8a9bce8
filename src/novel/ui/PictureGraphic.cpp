/*
 * Paints a picture into its box, either from its texture or from the colours the cache averaged
 * out of its pixels. Draw works out the box and the tint once and hands both to the branch that
 * paints. The helpers at the top compute on plain colours, and the group alpha comes in only at
 * the end, through ToPaint.
 */
#include "novel/ui/PictureGraphic.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/DrawContext.h"

namespace novel::ui {

namespace {

using engine::ui::DrawContext;
using engine::ui::PaintBox;

// Three painted bands for each entry of a full 32-entry profile, so the blend has finer steps than
// the profile.
constexpr int BackdropBands = 96;

engine::Color Times(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

engine::Color Shade(engine::Color color, float factor) {
    return {std::clamp(color.r * factor, 0.0f, 1.0f), std::clamp(color.g * factor, 0.0f, 1.0f),
            std::clamp(color.b * factor, 0.0f, 1.0f), color.a};
}

// A silhouette stands for the picture's opaque part, so it is drawn opaque.
engine::Color Solid(engine::Color color) { return color.WithAlpha(color.a > 0 ? 1.0f : 0.0f); }

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}

}  // namespace

void PictureGraphic::Draw(DrawContext& context) {
    if (!m_picture) return;
    const PaintBox box = context.BeginBox(transform());
    const engine::Color tint = drawColor();
    if (tint.a <= 0 || box.width <= 0 || box.height <= 0) return;
    // PictureCache::Find averages colours under the opposite of this test, so past this branch the
    // average has been filled in. Change the two together.
    if (m_picture->texture && !m_picture->isPlaceholder()) {
        context.painter().DrawTexture(*m_picture->texture, box, std::nullopt,
                                      DrawContext::ToPaint(tint, context.groupAlpha()));
        return;
    }
    switch (m_standIn) {
        case StandIn::Backdrop:
            DrawBackdrop(context, box, tint);
            break;
        case StandIn::Figure:
            DrawFigure(context, box, tint);
            break;
        default:
            context.painter().FillRoundedRect(
                box, m_cardRadius,
                DrawContext::ToPaint(Times(m_picture->average, tint), context.groupAlpha()));
            break;
    }
}

void PictureGraphic::DrawBackdrop(DrawContext& context, const PaintBox& box,
                                  engine::Color tint) const {
    const auto& profile = m_picture->profile;
    for (int band = 0; band < BackdropBands; ++band) {
        const float t = (band + 0.5f) / BackdropBands;
        engine::Color color;
        if (profile.empty()) {
            // A flat stand-in: lit from above, darker towards the ground.
            color = Shade(m_picture->average, 1.18f - 0.5f * t);
        } else {
            // Entry i stands for the centre of its stretch of the picture, hence the half step
            // back. With 32 entries, band 2 gives 2.5 / 96 * 32 - 0.5 = 0.33, a third of the way
            // from entry 0 to entry 1. The clamps hold the end colours beyond the first and last
            // centres.
            const float at = t * static_cast<float>(profile.size()) - 0.5f;
            const size_t low = static_cast<size_t>(std::clamp(at, 0.0f, profile.size() - 1.0f));
            const size_t high = std::min(low + 1, profile.size() - 1);
            color = Mix(profile[low], profile[high], std::clamp(at - low, 0.0f, 1.0f));
        }
        // Bands overlap by a unit so no seam shows between them.
        const float top = box.y + box.height * band / BackdropBands;
        // The last band gets no overlap, so the backdrop ends at the box's edge.
        const float height = box.height / BackdropBands + (band + 1 < BackdropBands ? 1.0f : 0);
        context.painter().FillRect({box.x, top, box.width, height},
                                   DrawContext::ToPaint(Times(color, tint), context.groupAlpha()));
    }
}

void PictureGraphic::DrawFigure(DrawContext& context, const PaintBox& box,
                                engine::Color tint) const {
    // A head over rounded shoulders, filling the rectangle's height.
    const engine::Color body = Times(Solid(m_picture->average), tint);
    // Solid comes before the tint, so a fade's alpha still applies to the figure.
    const engine::Color head = Times(Shade(Solid(m_picture->average), 1.12f), tint);
    // The smaller limit wins, so the head fits narrow boxes too: 640 by 960 gives min(281.6,
    // 230.4) = 230.4.
    const float headSize = std::min(box.width * 0.44f, box.height * 0.24f);
    const float neck = headSize * 0.12f;
    const PaintBox headBox{box.x + (box.width - headSize) / 2, box.y + box.height * 0.04f, headSize,
                           headSize};
    const float bodyTop = headBox.y + headSize + neck;
    const float bodyWidth = box.width * 0.8f;
    // The body runs on past the bottom edge, so only the shoulders are rounded.
    const PaintBox bodyBox{box.x + (box.width - bodyWidth) / 2, bodyTop, bodyWidth,
                           box.y + box.height * 1.25f - bodyTop};
    const float alpha = context.groupAlpha();
    // In a 640 by 960 box the radius is about 164 and the body overruns the bottom by 240, which
    // puts its lower corners below the box.
    context.painter().FillRoundedRect(bodyBox, bodyWidth * 0.32f,
                                      DrawContext::ToPaint(body, alpha));
    context.painter().FillRoundedRect(headBox, headSize / 2, DrawContext::ToPaint(head, alpha));
}

}  // namespace novel::ui
