/*
 * Keeps two lists: the rows as read from the tables, and the current list, which each server
 * update rebuilds from them, so a server price never reaches the table rows.
 */
#include "game/tables/ShopDataManager.h"

namespace game {

const ShopData::Data* ShopDataManager::GetShopData(int setId) const {
    for (const auto& row : m_shopDataList) {
        if (row.setId == setId) return &row;
    }
    return nullptr;
}

void ShopDataManager::SetShopDataFormProductSet(std::span<const wire::DbProductSet> productSets) {
    std::vector<ShopData::Data> copies = m_tableRows;
    std::vector<ShopData::Data> list;
    list.reserve(productSets.size());
    for (const auto& set : productSets) {
        for (const auto& copy : copies) {
            if (copy.setId != set.setId) continue;
            list.push_back(copy);
            list.back().price = set.price;
            // Taking one copy per server set keeps a repeated table id from adding extra entries.
            break;
        }
    }
    // The old rows are destroyed here, so pointers obtained from GetShopData before the call must
    // not be used after it.
    m_shopDataList = std::move(list);
}

void ShopDataManager::Convert(const std::vector<ShopData>& tables) {
    for (const auto& table : tables) {
        m_tableRows.insert(m_tableRows.end(), table.rows().begin(), table.rows().end());
    }
    m_shopDataList = m_tableRows;
}

}  // namespace game
