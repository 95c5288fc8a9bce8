#pragma once

#include <memory>
#include <string>

#include "novel/Command.h"

namespace novel {
class Engine;
}

namespace game {

// Hands the engine the game's own scenario commands: "SetNextLabel", "SetProgress",
// "UnlockStill", "UnlockStamp", "UnlockEnding", "EndScenario" (which replaces the engine's),
// "StartCharacterSelect" and "EndCharacterSelect". Every other id is left to the engine.
class CustomAdvCommand {
public:
    // The ids above, for the scenario checker.
    static const char* const CommandIds[8];
    static constexpr int CommandCount = 8;

    // Adds the creator to the engine's custom-command hook, after any already there.
    static void OnBootInit(novel::Engine& engine);
    static void OnClear() {}

    // The game's command for the row, or null when `id` is not one of the game's.
    static std::unique_ptr<novel::Command> CreateCustomCommand(const std::string& id,
                                                               const novel::ScriptRow& row,
                                                               const novel::Engine& engine);
};

}  // namespace game
