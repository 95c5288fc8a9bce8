/*
 * Looks up endings by their text label, which Convert uses as the index key as it walks the loaded
 * tables; before Convert has run the index is empty.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/tables/EndingData.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// Endings by label. Null means no such row.
class EndingDataManager : public TableManager<EndingDataManager, EndingData> {
public:
    EndingDataManager() : TableManager({EndingData::FileName}) {}

    const EndingData::Data* Get(const std::string& endingId) const { return m_list.Find(endingId); }

protected:
    void Convert(const std::vector<EndingData>& tables) override {
        for (const auto& table : tables) {
            // The key is endingId, not the numeric id, to match the look-up in Get.
            for (const auto& row : table.rows()) m_list.Add(row.endingId, row);
        }
    }

private:
    TableIndex<std::string, EndingData::Data> m_list;
};

}  // namespace game
