#include "game/ui/ListDot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

void ListDot::SetActive(bool on) {
    m_on = on;
    if (!m_image) m_image = gameObject().GetComponent<engine::ui::Image>();
    if (!m_image) return;
    const engine::ui::Sprite& sprite = on ? m_onSprite : m_offSprite;
    m_image->SetSprite(sprite);
    // A picture keeps its own colours; a bare dot shows the state by colour.
    m_image->SetColor(sprite.texture ? engine::Color::White() : (on ? m_onColor : m_offColor));
}

}  // namespace game
