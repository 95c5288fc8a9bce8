/*
 * Turns progress numbers and character ids into text keys and looks them up through the running
 * TextTableManager. Without a manager, or without a text for the key, the caller gets nothing.
 */
#include "game/External/TextTableUtility.h"

#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"

namespace External {
namespace {

std::optional<std::string> Text(const std::string& key) {
    TextTableManager* manager = TextTableManager::instance();
    return manager ? manager->GetText(key) : std::nullopt;
}

}  // namespace

std::optional<std::string> TextTableUtility::GetStoryNum(int value) {
    using game::AppDefine;
    // Zero must be caught first; as an even number it would come out as the latter half of chapter
    // 0.
    if (value == 0) return Text("Common-StoryNumPrologue");
    if (value == AppDefine::StoryEndingProgressBeast) return Text("Common-StoryNumEndingBeast");
    if (value == AppDefine::StoryEndingProgressHuman) return Text("Common-StoryNumEndingHuman");
    const auto format =
        Text(value % 2 != 0 ? "Common-StoryNumFormatFormer" : "Common-StoryNumFormatLatter");
    if (!format) return std::nullopt;
    // Integer division pairs the halves: 3 and 4 both give chapter 2.
    return StringFormat::Format(*format, (value + 1) / 2);
}

std::optional<std::string> TextTableUtility::GetMyPageSpeech(game::AppDefine::CharaId charaId,
                                                             game::AppDefine::CharaState charaState,
                                                             int speechId) {
    const int id = static_cast<int>(charaId);
    // Returns before the lookup, so a refused id leaves no warning in the log.
    if (id < 0 || id > static_cast<int>(game::AppDefine::CharaId::Num)) return std::nullopt;
    // Id 1, state 0 and speech 4 make "MyPageSpeech-10004".
    return Text(StringFormat::Format("MyPageSpeech-{0:0}{1:0}{2:000}", id,
                                     static_cast<int>(charaState), speechId));
}

std::optional<std::string> TextTableUtility::GetCharacterName(game::AppDefine::CharaId charaId) {
    return Text(StringFormat::Format("Name-{0:0}", static_cast<int>(charaId)));
}

}  // namespace External
