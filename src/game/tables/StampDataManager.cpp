/*
 * Indexes the stamps that have a usable bit and answers look-ups by other columns with a linear
 * walk over that index. The bits taken by common stills are fetched once, during Convert, so the
 * still manager must exist by then; otherwise no bit counts as taken.
 */
#include "game/tables/StampDataManager.h"

#include <cstdint>
#include <string>

#include "base/Log.h"
#include "game/tables/StillDataManager.h"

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
    const std::uint32_t stillBits =
        StillDataManager::exists() ? StillDataManager::instance()->CommonStillBits() : 0;
    for (const auto& table : tables) {
        for (const auto& row : table.rows()) {
            const bool common = row.charaId < 1 || row.charaId > 3;
            // The range test comes first because shifting a 32-bit value by a negative count or by
            // 32 or more is undefined. With still bits 0b101, a common stamp on bit 2 is left out
            // and one on bit 1 stays.
            if (row.stampId < 0 || row.stampId > 31 ||
                (common && (stillBits >> row.stampId & 1u) != 0)) {
                base::Log::Error("StampData: stamp " + std::to_string(row.id) + " (" + row.label +
                                 ") has stamp id " + std::to_string(row.stampId) +
                                 (common ? ", a bit a common still uses or" : "") +
                                 " outside 0 to 31; left out");
                continue;
            }
            // Add ignores an id it already holds, so a later row with the same id is dropped
            // without a message.
            m_list.Add(row.id, row);
        }
    }
}

}  // namespace game
