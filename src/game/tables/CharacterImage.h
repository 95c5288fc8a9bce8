#pragma once

#include <cstdint>
#include <string>

#include "game/tables/TableAsset.h"

namespace game {

// Character pictures for the my page, the profile and the photo mode.
struct CharacterImageRow {
    enum class Usage : std::int32_t { None = 0, MyPage = 1, Profile = 2, PhotoShoot = 3, Num = 4 };

    // Built by the id rule of CharacterImageManager::CreateCharacterImageId.
    std::int32_t id = 0;
    // CharaId × 10 + CharaState.
    std::int32_t group = 0;
    std::int32_t usage = 0;
    // Asset key of the picture, loaded through the resource loader.
    std::string path;
    std::string dispName;

    void Read(base::JsonReader& columns);
};

class CharacterImage : public TableAsset<CharacterImageRow> {
public:
    using Usage = CharacterImageRow::Usage;
    using TableAsset::TableAsset;
    static constexpr const char* FileName = "CharacterImage.json";
};

}  // namespace game
