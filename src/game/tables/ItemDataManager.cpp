/*
 * Keeps the item rows of the loaded tables in one vector and searches it in order by id, by type
 * with value, by product or by counting element. The look-ups share one helper and return pointers
 * into that vector. Convert appends to it, so pointers taken before a Convert may no longer be
 * valid after it.
 */
#include "game/tables/ItemDataManager.h"

namespace game {
namespace {

// Takes the rows by reference, because the returned pointer leads into the caller's vector.
template <typename Match>
const Item::ItemData::Data* First(const std::vector<Item::ItemData::Data>& rows, Match match) {
    for (const auto& row : rows) {
        if (match(row)) return &row;
    }
    return nullptr;
}

}  // namespace

const Item::ItemData::Data* ItemDataManager::GetItemData(int id) const {
    return First(m_itemDataList, [&](const auto& row) { return row.id == id; });
}

// What value means depends on the type, so both have to match.
const Item::ItemData::Data* ItemDataManager::GetItemData(ItemType type, int value) const {
    return First(m_itemDataList,
                 [&](const auto& row) { return row.type == type && row.value == value; });
}

const Item::ItemData::Data* ItemDataManager::GetItemDataFromProductId(int productId) const {
    return First(m_itemDataList, [&](const auto& row) { return row.productId == productId; });
}

const Item::ItemData::Data* ItemDataManager::GetItemDataFromElementId(int elementId) const {
    return First(m_itemDataList, [&](const auto& row) { return row.numElementId == elementId; });
}

bool ItemDataManager::IsNotConsumeItem(int id) const {
    const Item::ItemData::Data* row = GetItemData(id);
    return row && row->type == ItemType::AfterStoryTicket;
}

void ItemDataManager::Convert(const std::vector<Item::ItemData>& tables) {
    for (const auto& table : tables) {
        m_itemDataList.insert(m_itemDataList.end(), table.rows().begin(), table.rows().end());
    }
}

}  // namespace game
