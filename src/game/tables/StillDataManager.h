#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/tables/StillData.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// Stills by id, over every configured still table. The look-ups by other columns scan ids 1, 2,
// … up to the number of rows read, so a gap in the ids hides the rows past it. A row whose
// still id is outside 0 to 31 (no bit of a still set) is logged and left out.
class StillDataManager : public TableManager<StillDataManager, StillData> {
public:
    StillDataManager() : TableManager({StillData::FileName}) {}

    const StillData::Data* Get(int id) const { return m_list.Find(id); }
    const StillData::Data* Get(int charaId, int stillId) const;
    const StillData::Data* Get(std::string_view stillFileName) const;
    const StillData::Data* GetByLabel(std::string_view label) const;
    // The bits of the common stills (charaId none of the three) in the common set.
    std::uint32_t CommonStillBits() const;

protected:
    void Convert(const std::vector<StillData>& tables) override;

private:
    const StillData::Data* Scan(const std::function<bool(const StillData::Data&)>& match) const;

    TableIndex<int, StillData::Data> m_list;
    // Rows left out for their still id still count towards the scanned ids.
    size_t m_leftOut = 0;
};

}  // namespace game
