/*
 * Indexes the stills whose bit number fits a 32-bit set and answers look-ups by other columns by
 * probing ids from 1 upwards. Convert fills both the index and the count of left-out rows, which
 * together decide how far Scan goes.
 */
#include "game/tables/StillDataManager.h"

#include <string>

#include "base/Log.h"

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
    // With ids 1 to 4 and two of the rows left out, 2 + 2 still reaches id 4; the index size alone
    // would stop at 2.
    const int count = static_cast<int>(m_list.size() + m_leftOut);
    for (int id = 1; id <= count; ++id) {
        const StillData::Data* row = m_list.Find(id);
        // An id without a row is passed over, so a left-out row does not end the scan.
        if (row && match(*row)) return row;
    }
    return nullptr;
}

std::uint32_t StillDataManager::CommonStillBits() const {
    std::uint32_t bits = 0;
    for (const auto& row : m_list.rows()) {
        // The shift is defined because Convert admits only 0 to 31. Common stills on bits 0 and 2
        // give 0b101.
        if (row.charaId < 1 || row.charaId > 3) bits |= 1u << row.stillId;
    }
    return bits;
}

void StillDataManager::Convert(const std::vector<StillData>& tables) {
    for (const auto& table : tables) {
        for (const auto& row : table.rows()) {
            if (row.stillId < 0 || row.stillId > 31) {
                base::Log::Error("StillData: still " + std::to_string(row.id) + " (" + row.label +
                                 ") has still id " + std::to_string(row.stillId) +
                                 ", outside 0 to 31; left out");
                ++m_leftOut;
                continue;
            }
            m_list.Add(row.id, row);
        }
    }
}

}  // namespace game
