/*
 * Swaps an image's sprite when a language is announced. Awake looks for an image on the same
 * object only if no target was configured, so a configured one wins.
 */
#include "game/ui/SpriteLocalizer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace External {

void SpriteLocalizer::Awake() {
    if (!m_target) m_target = gameObject().GetComponent<engine::ui::Image>();
    if (!m_target) SetEnabled(false);
}

void SpriteLocalizer::OnChangeLanguage(engine::SystemLanguage language) {
    if (!enabled() || !m_target) return;
    for (const auto& setting : m_settings) {
        if (setting.language == language) {
            m_target->SetSprite(setting.sprite);
            return;
        }
    }
}

}  // namespace External
