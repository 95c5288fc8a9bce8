#pragma once

#include "base/Result.h"

namespace game {

// The reading speeds the player picks on the option page, as five steps each: how fast text
// types out and how long automatic page advance waits after a page. They live in the scenario
// engine's own system data (not in the game's save records), so the story's engine applies them
// when it starts; the read marks there are kept.
class NovelReadingSetting {
public:
    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 5;
    // The levels of the engine's own defaults.
    static constexpr int DefaultTextSpeed = 3;
    static constexpr int DefaultAutoWait = 3;

    // Characters a second of each text speed level; the fastest shows a page at once (0).
    static float CharactersPerSecond(int level);
    // Seconds automatic advance waits after a page at each level.
    static float AutoWaitSeconds(int level);
    // The level nearest to a stored value.
    static int TextSpeedLevel(float charactersPerSecond);
    static int AutoWaitLevel(float seconds);

    // The levels stored now; the defaults without a file or save folder. A file that does not
    // read is kept aside (logged) and the defaults answered.
    static NovelReadingSetting Load();

    int textSpeed = DefaultTextSpeed;
    int autoWait = DefaultAutoWait;

    // Writes both levels into the system data, keeping what else it holds. Fails without a save
    // folder or when the file cannot be written.
    base::Status Save() const;
};

}  // namespace game
