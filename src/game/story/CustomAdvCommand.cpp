/*
 * Turns a scenario row's command id into one of the game's command objects. OnBootInit installs a
 * creator in the engine's hook at boot, and the engine then calls it with an id and a row. The
 * creator passes both on to CreateCustomCommand, which builds the matching command or gives null.
 */
#include "game/story/CustomAdvCommand.h"

#include "game/story/AdvCommands.h"
#include "novel/Engine.h"

namespace game {

// Kept by hand beside the comparisons in CreateCustomCommand: a new command needs an entry in both
// places, and the array size and CommandCount must grow with it.
const char* const CustomAdvCommand::CommandIds[8] = {
    "SetNextLabel", "SetProgress", "UnlockStill",          "UnlockStamp",
    "UnlockEnding", "EndScenario", "StartCharacterSelect", "EndCharacterSelect"};

void CustomAdvCommand::OnBootInit(novel::Engine& engine) {
    // The creator holds the engine by reference, so it must not be called after that engine is
    // gone.
    engine.AddCustomCommandCreator([&engine](const std::string& id, const novel::ScriptRow& row) {
        return CreateCustomCommand(id, row, engine);
    });
}

std::unique_ptr<novel::Command> CustomAdvCommand::CreateCustomCommand(const std::string& id,
                                                                      const novel::ScriptRow& row,
                                                                      const novel::Engine& engine) {
    if (id == "SetNextLabel") return std::make_unique<AdvCommandSetNextLabel>(row);
    if (id == "SetProgress") return std::make_unique<AdvCommandSetProgress>(row, engine.Where(row));
    if (id == "UnlockStill") return std::make_unique<AdvCommandUnlockStill>(row);
    if (id == "UnlockStamp") return std::make_unique<AdvCommandUnlockStamp>(row);
    if (id == "UnlockEnding") return std::make_unique<AdvCommandUnlockEnding>(row);
    if (id == "EndScenario") return std::make_unique<AdvCommandSaveAndEndScenario>(row);
    if (id == "StartCharacterSelect") return std::make_unique<AdvCommandStartCharacterSelect>(row);
    if (id == "EndCharacterSelect") return std::make_unique<AdvCommandEndCharacterSelect>(row);
    return nullptr;
}

}  // namespace game
