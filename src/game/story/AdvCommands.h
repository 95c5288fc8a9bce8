#pragma once

#include <optional>
#include <string>

#include "novel/Command.h"
#include "novel/EndScenarioCommand.h"

namespace game {

class UserDataManager;

// The game's scenario commands. Each reads its row once when the play builds its commands and
// acts on the save store when it runs; with no store (a scenario played on its own) the data
// commands do nothing. None of them waits.

// "SetNextLabel": the chapter the next play starts at; not saved here.
class AdvCommandSetNextLabel : public novel::Command {
public:
    explicit AdvCommandSetNextLabel(const novel::ScriptRow& row);
    void Execute(novel::Engine& engine) override;

    std::string m_label;
};

// "SetProgress": how far the story has come (half chapters); not saved here. An empty cell is
// 0; a cell that is not a whole number is logged when the play starts and changes nothing.
class AdvCommandSetProgress : public novel::Command {
public:
    AdvCommandSetProgress(const novel::ScriptRow& row, const novel::SourceLocation& where);
    void Execute(novel::Engine& engine) override;

    std::optional<int> m_progress;
};

// "UnlockStill", "UnlockStamp", "UnlockEnding": collect what the play unlocks, committed by
// "EndScenario". A later ending replaces an earlier one.
class AdvCommandUnlockStill : public novel::Command {
public:
    explicit AdvCommandUnlockStill(const novel::ScriptRow& row);
    void Execute(novel::Engine& engine) override;

    std::string m_id;
};

class AdvCommandUnlockStamp : public novel::Command {
public:
    explicit AdvCommandUnlockStamp(const novel::ScriptRow& row);
    void Execute(novel::Engine& engine) override;

    std::string m_id;
};

class AdvCommandUnlockEnding : public novel::Command {
public:
    explicit AdvCommandUnlockEnding(const novel::ScriptRow& row);
    void Execute(novel::Engine& engine) override;

    std::string m_id;
};

// "EndScenario": reads the human point back, commits the collected unlocks, saves Story and
// Unlock, then ends the play like the engine's own command (which it replaces).
class AdvCommandSaveAndEndScenario : public novel::EndScenarioCommand {
public:
    using novel::EndScenarioCommand::EndScenarioCommand;
    void Execute(novel::Engine& engine) override;
};

// "StartCharacterSelect" / "EndCharacterSelect": raise and lower the engine's route-choice flag.
// They share the end command's row handling only; they do not end anything.
class AdvCommandStartCharacterSelect : public novel::EndScenarioCommand {
public:
    using novel::EndScenarioCommand::EndScenarioCommand;
    void Execute(novel::Engine& engine) override;
};

class AdvCommandEndCharacterSelect : public novel::EndScenarioCommand {
public:
    using novel::EndScenarioCommand::EndScenarioCommand;
    void Execute(novel::Engine& engine) override;
};

}  // namespace game
