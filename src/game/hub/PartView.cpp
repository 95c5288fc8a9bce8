/*
 * Mirrors the route controller onto one picture and one label, through two subscriptions made at
 * start and held in one bag.
 */
#include "game/hub/PartView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hub/PartController.h"

namespace game {

void PartView::Start() {
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangePartAsObservable().Subscribe(
        [this](AppDefine::CharaId part) {
            if (!m_partImage) return;
            // Id 1 uses sprite 0. An id without a sprite hides the picture, so the previous
            // character's does not stay on show.
            const int index = static_cast<int>(part) - 1;
            const bool known = index >= 0 && index < static_cast<int>(m_partSprites.size());
            if (known) m_partImage->SetSprite(m_partSprites[static_cast<size_t>(index)]);
            m_partImage->gameObject().SetActive(known);
        });
    m_subscriptions += m_controller->OnChangeStoryNumAsObservable().Subscribe(
        [this](const std::string& text) {
            if (m_storyNum) m_storyNum->SetText(text);
        });
}

}  // namespace game
