/*
 * Builds a centred row of dots through a configurable template and marks one as current. Create
 * must run before SetPage, which relies on the list order to find the dot.
 */
#include "game/ui/ListDotView.h"

#include "engine/core/GameObject.h"
#include "game/ui/ListDot.h"

namespace game {

void ListDotView::Destroy() {
    // Every child goes, not just the listed dots.
    for (const auto& child : gameObject().children()) engine::GameObject::Destroy(child.get());
    m_dotList.clear();
}

void ListDotView::Create(int pageCount) {
    Destroy();
    if (!m_dotTemplate) return;
    for (int number = 1; number <= pageCount; ++number) {
        ListDot* dot = m_dotTemplate(gameObject(), "ListDot" + std::to_string(number));
        if (dot) m_dotList.insert(m_dotList.begin(), dot);
    }
    // Half the row's width to the left: three dots at spacing 44 sit at -44, 0 and 44.
    const float left = -m_spacing * static_cast<float>(m_dotList.size() - 1) / 2.0f;
    for (size_t i = 0; i < m_dotList.size(); ++i) {
        auto& transform = m_dotList[i]->gameObject().transform();
        transform.SetAnchoredPosition(
            {left + m_spacing * static_cast<float>(i), transform.anchoredPosition().y});
    }
}

void ListDotView::SetPage(int page) {
    if (page <= 0 || static_cast<size_t>(page) > m_dotList.size()) return;
    for (size_t i = 0; i < m_dotList.size(); ++i) {
        m_dotList[i]->SetActive(i == static_cast<size_t>(page - 1));
    }
}

}  // namespace game
