#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/tables/StampData.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// Stamps by id, over every configured stamp table; the other look-ups walk the index in order.
// Common stamps and common stills share the save data's common bit set, so a common stamp on a
// bit that a common still uses (or outside 0 to 31) is logged and left out: unlocking one would
// unlock the other.
class StampDataManager : public TableManager<StampDataManager, StampData> {
public:
    StampDataManager() : TableManager({StampData::FileName}) {}

    const StampData::Data* Get(int id) const { return m_list.Find(id); }
    const StampData::Data* Get(int charaId, int stampId) const;
    const StampData::Data* GetByLabel(std::string_view label) const;
    const StampData::Data* GetByIcon(std::string_view icon) const;

protected:
    void Convert(const std::vector<StampData>& tables) override;

private:
    const StampData::Data* First(const std::function<bool(const StampData::Data&)>& match) const;

    TableIndex<int, StampData::Data> m_list;
};

}  // namespace game
