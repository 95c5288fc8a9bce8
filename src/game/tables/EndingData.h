#pragma once

#include <cstdint>
#include <string>

#include "game/define/AppDefine.h"
#include "game/tables/TableAsset.h"

namespace game {

// The endings, by the label the scenario's unlock-ending command names.
struct EndingDataRow {
    std::int32_t id = 0;
    std::string endingId;
    std::int32_t charaId = 0;
    // Beast or Human; OR-ed into the character's ending set when unlocked.
    AppDefine::CharaState charaState = AppDefine::CharaState::None;

    void Read(base::JsonReader& columns);
};

class EndingData : public TableAsset<EndingDataRow> {
public:
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "EndingData.json";
};

}  // namespace game
