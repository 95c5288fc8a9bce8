#include "game/tables/StillDataManager.h"

namespace game {

const StillData::Data* StillDataManager::Get(int charaId, int stillId) const {
    return Scan([&](const StillData::Data& row) {
        return row.charaId == charaId && row.stillId == stillId;
    });
}

const StillData::Data* StillDataManager::Get(std::string_view stillFileName) const {
    return Scan([&](const StillData::Data& row) { return row.stillFileName == stillFileName; });
}

const StillData::Data* StillDataManager::GetByLabel(std::string_view label) const {
    return Scan([&](const StillData::Data& row) { return row.label == label; });
}

const StillData::Data* StillDataManager::Scan(
    const std::function<bool(const StillData::Data&)>& match) const {
    const int count = static_cast<int>(m_list.size());
    for (int id = 1; id <= count; ++id) {
        const StillData::Data* row = m_list.Find(id);
        if (row && match(*row)) return row;
    }
    return nullptr;
}

void StillDataManager::Convert(const std::vector<StillData>& tables) {
    for (const auto& table : tables) {
        for (const auto& row : table.rows()) m_list.Add(row.id, row);
    }
}

}  // namespace game
