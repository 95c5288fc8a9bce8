#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/tables/StillData.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// Stills by id, over every configured still table. The look-ups by other columns scan ids 1, 2,
// … up to the number of indexed rows, so a gap in the ids hides the rows past it.
class StillDataManager : public TableManager<StillDataManager, StillData> {
public:
    StillDataManager() : TableManager({StillData::FileName}) {}

    const StillData::Data* Get(int id) const { return m_list.Find(id); }
    const StillData::Data* Get(int charaId, int stillId) const;
    const StillData::Data* Get(std::string_view stillFileName) const;
    const StillData::Data* GetByLabel(std::string_view label) const;

protected:
    void Convert(const std::vector<StillData>& tables) override;

private:
    const StillData::Data* Scan(const std::function<bool(const StillData::Data&)>& match) const;

    TableIndex<int, StillData::Data> m_list;
};

}  // namespace game
