/*
 * Start subscribes to the controller's sprites, and each one published sets the image and its
 * enabled state together; without both pointers nothing is subscribed.
 */
#include "game/hub/CharacterImageView.h"

#include "engine/ui/Image.h"
#include "game/hub/CharacterImageController.h"

namespace game {

void CharacterImageView::Start() {
    if (!m_controller || !m_image) return;
    m_subscription =
        m_controller->OnChangeSpriteAsObservable().Subscribe([this](const engine::ui::Sprite& s) {
            m_image->SetSprite(s);
            m_image->SetEnabled(s.texture != nullptr);
        });
}

}  // namespace game
