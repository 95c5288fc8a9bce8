/*
 * Applies a picture, a lock state and a press handler to the icon's UI objects, skipping those
 * that are not set.
 */
#include "game/photo/CharaSelectItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void CharaSelectItem::SetSprite(engine::ui::Sprite sprite) {
    m_sprite = std::move(sprite);
    if (!m_icon) return;
    m_icon->SetSprite(m_sprite);
    m_icon->SetEnabled(m_sprite.texture != nullptr);
}

void CharaSelectItem::SetLock(bool isLock) {
    m_locked = isLock;
    if (m_lockIcon) m_lockIcon->gameObject().SetActive(isLock);
    if (m_button) m_button->SetInteractable(!isLock);
}

void CharaSelectItem::SetOnClick(CharaSelectEvent handler) {
    if (!m_button || !handler) return;
    // `data` is read at press time, so a row assigned after this call is still the one passed.
    m_button->onClick.Add([this, handler = std::move(handler)] { handler(data); });
}

}  // namespace game
