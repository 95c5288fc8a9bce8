/*
 * Holds one group of choices from gathering to pick: choices are added, waiting is switched on,
 * one pick is accepted, and Clear readies it for the next group.
 */
#include "novel/Selection.h"

namespace novel {

void SelectionManager::Clear() {
    m_selections.clear();
    m_selected.reset();
    m_isWaiting = false;
}

std::vector<size_t> SelectionManager::spriteSelections() const {
    std::vector<size_t> indices;
    for (size_t i = 0; i < m_selections.size(); ++i) {
        if (m_selections[i].kind == Selection::Kind::Sprite) indices.push_back(i);
    }
    return indices;
}

bool SelectionManager::Select(size_t index) {
    // The first pick stands until Clear; a second one is refused.
    if (!m_isWaiting || index >= m_selections.size() || m_selected) return false;
    m_selected = index;
    return true;
}

bool SelectionManager::SelectSpriteContaining(const std::string& part) {
    for (const size_t index : spriteSelections()) {
        if (m_selections[index].spriteName.find(part) != std::string::npos) return Select(index);
    }
    return false;
}

}  // namespace novel
