#pragma once

#include <optional>
#include <string>

#include "game/define/AppDefine.h"

namespace External {

// The keys of the three computed texts, looked up in the Japanese tables.
class TextTableUtility {
public:
    // Story progress counts half chapters: 1 and 2 are chapter 1's former and latter half.
    static std::optional<std::string> GetStoryNum(int value);
    // "MyPageSpeech-{chara}{state}{speech:000}"; nothing for an id outside the enumeration.
    static std::optional<std::string> GetMyPageSpeech(game::AppDefine::CharaId charaId,
                                                      game::AppDefine::CharaState charaState,
                                                      int speechId);
    static std::optional<std::string> GetCharacterName(game::AppDefine::CharaId charaId);
};

}  // namespace External
