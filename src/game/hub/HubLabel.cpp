#include "game/hub/HubLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"

namespace game {

void HubLabel::Update() {
    if (!External::TextTableManager::exists()) return;
    if (!m_text) m_text = gameObject().GetComponent<engine::ui::Text>();
    if (m_text && !m_key.empty()) {
        if (auto text = External::TextTableManager::instance()->GetText(m_key)) {
            m_text->SetText(std::move(*text));
        }
    }
    // Once is enough: the code's texts do not change language.
    SetEnabled(false);
}

}  // namespace game
