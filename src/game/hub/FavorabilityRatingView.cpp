/*
 * Turns each favourability rating the controller reports into a share from 0 to 1, then scales two
 * opposing bars and slides two marker images to match.
 */
#include "game/hub/FavorabilityRatingView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/hub/FavorabilityRatingController.h"

namespace game {
namespace {

void SetScaleX(engine::ui::Image* image, float x) {
    if (!image) return;
    // The whole vector is read first so that y and z keep their values.
    engine::Vector3 scale = image->transform().localScale();
    scale.x = x;
    image->transform().SetLocalScale(scale);
}

void SetLocalX(engine::ui::Image* image, float x) {
    if (!image) return;
    engine::Vector3 position = image->transform().localPosition();
    position.x = x;
    image->transform().SetLocalPosition(position);
}

}  // namespace

void FavorabilityRatingView::Start() {
    if (!m_controller) return;
    m_subscription = m_controller->OnChangeFavorabilityRatingAsObservable().Subscribe(
        [this](int rating) { Show(rating); });
}

// A rating of 75 gives r = 0.75: the Human bar scales to 0.75, the Beast bar to 0.25, and with the
// default ends x = -230 + 460 × 0.75 = 115.
void FavorabilityRatingView::Show(int rating) {
    const float r = std::clamp(static_cast<float>(rating) / 100.0f, 0.0f, 1.0f);
    SetScaleX(m_barHuman, r);
    SetScaleX(m_barBeast, 1.0f - r);
    const float x = static_cast<float>(m_arrowPosMin) +
                    (static_cast<float>(m_arrowPosMax) - static_cast<float>(m_arrowPosMin)) * r;
    SetLocalX(m_barNeutral, x);
    SetLocalX(m_arrow, x);
}

}  // namespace game
