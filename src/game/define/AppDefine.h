#pragma once

#include <cstdint>
#include <string>

namespace game {

// Application-wide constants and the enumerations every subsystem shares.
class AppDefine {
public:
    static constexpr const char* AppVersion = "1.0.0";
    // Names the bundle folders "AssetBundle/{0}/OutGame" and "AssetBundle/{0}/InGame".
    static constexpr const char* AssetBundleVersion = "1.0";
    // Appended to a character name to form the label of its after-story scenario.
    static constexpr const char* SuffixAfterStoryLabel = "020";
    static constexpr int StoryEndingProgressBeast = 35;
    static constexpr int StoryEndingProgressHuman = 36;
    static constexpr int StoryEndingProgressEpilogue = 37;
    // Milliseconds: 12, 24 and 0 hours.
    static constexpr int DefaultIntervalTime = 12 * 60 * 60 * 1000;
    static constexpr int DefaultRemainTime = 24 * 60 * 60 * 1000;
    static constexpr int DefaultPrologueTime = 0;
    static constexpr const char* ShareFileName = "tobirune.png";

    // The folder of the image written for sharing a photo: the temporary cache folder of the
    // running application.
    static std::string ShareFilePath();
    // The link appended to shared photos; a setting with a default.
    static const std::string& ShareUrl();
    static void SetShareUrl(std::string url);

    enum class CharaId : std::int32_t { None = 0, Diruvo = 1, Rudizu = 2, Zaz = 3, Num = 4 };
    // Also the bits of an ending set: Beast = bit 0, Human = bit 1.
    enum class CharaState : std::int32_t { None = 0, Beast = 1, Human = 2 };
    enum class TimeZone : std::int32_t { Morning = 0, Noon = 1, Night = 2, Num = 3 };
    // Bits of the set of finished tutorials.
    enum class TutorialFlag : std::int32_t { MyPage = 1 };

    static constexpr const char* DefaultShareUrl = "https://x.com/tobirune_game";
};

}  // namespace game
