/*
 * Converts between the five steps of the option page and the raw speeds held in the engine's
 * system data. Load maps each stored number to its nearest step, and Save turns the steps back
 * into numbers. Save rereads the file before writing, so data other than the two speeds passes
 * through it. Both build the folder, key and path afresh on each call.
 */
#include "game/story/NovelReadingSetting.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/story/NovelStorage.h"
#include "novel/FileEncryption.h"
#include "novel/SystemDataFile.h"

namespace game {
namespace {

// Level 1 … 5. A text speed of 0 shows the page at once, so it sorts as the fastest.
constexpr std::array<float, 5> TextSpeeds = {15.0f, 25.0f, 40.0f, 80.0f, 0.0f};
constexpr std::array<float, 5> AutoWaits = {3.0f, 2.0f, 1.2f, 0.7f, 0.3f};

// Levels out of range are clamped first: 0 gives index 0 and 9 gives index 4.
size_t Index(int level) {
    return static_cast<size_t>(
        std::clamp(level, NovelReadingSetting::MinLevel, NovelReadingSetting::MaxLevel) - 1);
}

// The strict comparison lets the lower level win a tie: an automatic wait of 2.5 lies 0.5 from
// both 3.0 and 2.0 and becomes level 1.
template <size_t N>
int Nearest(const std::array<float, N>& values, float value) {
    size_t best = 0;
    for (size_t i = 1; i < N; ++i) {
        if (std::fabs(values[i] - value) < std::fabs(values[best] - value)) best = i;
    }
    return static_cast<int>(best) + NovelReadingSetting::MinLevel;
}

novel::FileEncryption GameEncryption() {
    novel::FileEncryption encryption;
    NovelStorage::UseGameKey(encryption);
    return encryption;
}

}  // namespace

float NovelReadingSetting::CharactersPerSecond(int level) { return TextSpeeds[Index(level)]; }

float NovelReadingSetting::AutoWaitSeconds(int level) { return AutoWaits[Index(level)]; }

// The 0 entry stays out of the search, since it means instant rather than slow. Otherwise a stored
// 5 would lie closer to 0 than to 15 and come back as the fastest level.
int NovelReadingSetting::TextSpeedLevel(float charactersPerSecond) {
    if (charactersPerSecond <= 0.0f) return MaxLevel;
    std::array<float, 4> typed{};
    std::copy_n(TextSpeeds.begin(), typed.size(), typed.begin());
    return Nearest(typed, charactersPerSecond);
}

int NovelReadingSetting::AutoWaitLevel(float seconds) { return Nearest(AutoWaits, seconds); }

NovelReadingSetting NovelReadingSetting::Load() {
    NovelReadingSetting setting;
    const auto folder = NovelStorage::Folder();
    if (folder.empty()) return setting;
    novel::FileEncryption encryption = GameEncryption();
    const novel::SystemData data = novel::SystemDataFile::ReadOrSetAside(
        novel::SystemDataFile::PathIn(folder, encryption), encryption);
    setting.textSpeed = TextSpeedLevel(data.config.textCharactersPerSecond);
    setting.autoWait = AutoWaitLevel(data.config.autoWaitSeconds);
    return setting;
}

base::Status NovelReadingSetting::Save() const {
    const auto folder = NovelStorage::Folder();
    if (folder.empty()) {
        return base::Error{base::Error::Code::InvalidArgument, "no save folder for the story"};
    }
    novel::FileEncryption encryption = GameEncryption();
    const auto path = novel::SystemDataFile::PathIn(folder, encryption);
    novel::SystemData data = novel::SystemDataFile::ReadOrSetAside(path, encryption);
    data.config.textCharactersPerSecond = CharactersPerSecond(textSpeed);
    data.config.autoWaitSeconds = AutoWaitSeconds(autoWait);
    return novel::SystemDataFile::Write(path, data, encryption);
}

}  // namespace game
