#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/define/AppDefine.h"
#include "game/tables/CharacterImage.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// Character pictures by id, over every configured picture table, and the picture id rule:
// id = (group mod 100) × 100000 + (usage mod 100) × 1000 + (no mod 1000),
// with group = CharaId × 10 + CharaState. Rudizu (2), Human (2), MyPage (1), picture 5 → 2201005.
class CharacterImageManager : public TableManager<CharacterImageManager, CharacterImage> {
public:
    using Usage = CharacterImage::Usage;

    CharacterImageManager() : TableManager({CharacterImage::FileName}) {}

    const CharacterImage::Data* Get(int id) const { return m_list.Find(id); }
    std::vector<CharacterImage::Data> GetList(Usage usage) const;
    // The picture's asset key, or nothing.
    std::optional<std::string> GetCharacterImageAssetKey(int imageId) const;

    static int GetCharacterGroup(AppDefine::CharaId id, AppDefine::CharaState state) {
        return static_cast<int>(id) * 10 + static_cast<int>(state);
    }
    static int CreateCharacterImageId(int group, int usage, int no) {
        return (group % 100) * 100000 + (usage % 100) * 1000 + (no % 1000);
    }
    static int GetMyPageCharacterImageId(AppDefine::CharaId id, AppDefine::CharaState state,
                                         int no) {
        return CreateCharacterImageId(GetCharacterGroup(id, state), static_cast<int>(Usage::MyPage),
                                      no);
    }
    static int GetPhotoShootCharacterImageId(AppDefine::CharaId id, AppDefine::CharaState state,
                                             int no) {
        return CreateCharacterImageId(GetCharacterGroup(id, state),
                                      static_cast<int>(Usage::PhotoShoot), no);
    }

protected:
    void Convert(const std::vector<CharacterImage>& tables) override;

private:
    TableIndex<int, CharacterImage::Data> m_list;
};

}  // namespace game
