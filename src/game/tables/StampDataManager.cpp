#include "game/tables/StampDataManager.h"

namespace game {

const StampData::Data* StampDataManager::Get(int charaId, int stampId) const {
    return First([&](const StampData::Data& row) {
        return row.charaId == charaId && row.stampId == stampId;
    });
}

const StampData::Data* StampDataManager::GetByLabel(std::string_view label) const {
    return First([&](const StampData::Data& row) { return row.label == label; });
}

const StampData::Data* StampDataManager::GetByIcon(std::string_view icon) const {
    return First([&](const StampData::Data& row) { return row.icon == icon; });
}

const StampData::Data* StampDataManager::First(
    const std::function<bool(const StampData::Data&)>& match) const {
    for (const auto& row : m_list.rows()) {
        if (match(row)) return &row;
    }
    return nullptr;
}

void StampDataManager::Convert(const std::vector<StampData>& tables) {
    for (const auto& table : tables) {
        for (const auto& row : table.rows()) m_list.Add(row.id, row);
    }
}

}  // namespace game
