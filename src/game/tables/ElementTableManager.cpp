/*
 * Indexes element rows by elementId across the loaded tables and finds them by key.
 */
#include "game/tables/ElementTableManager.h"

namespace game {

const ElementTable::Data* ElementTableManager::Get(std::string_view key) const {
    // The index is keyed by elementId, so a key has to be compared row by row.
    for (const auto& row : m_list.rows()) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

void ElementTableManager::Convert(const std::vector<ElementTable>& tables) {
    for (const auto& table : tables) {
        for (const auto& row : table.rows()) m_list.Add(row.elementId, row);
    }
}

}  // namespace game
