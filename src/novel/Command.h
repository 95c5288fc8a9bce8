#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"
#include "novel/Script.h"
#include "novel/SourceLocation.h"

namespace novel {

class Engine;
class Expression;

// What a command reads and points to, for the checker.
struct CommandReferences {
    std::vector<std::string> labels;
    std::vector<std::string> assets;
    std::vector<const Expression*> conditions;  // must give a bool; borrowed from the command
    // Parameters a row writes, with the expression that gives the new value.
    std::vector<std::pair<std::string, const Expression*>> assignments;
    // Names used in text as {name}.
    std::vector<std::string> interpolated;
};

// One row made runnable. The engine creates a command for every row when a play starts: the
// game's custom-command creators are asked first, then the built-in table. A command borrows
// its row from the script, which the engine keeps alive while the commands live.
class Command {
public:
    explicit Command(const ScriptRow& row) : m_row(&row) {}
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Runs once each time the scenario reaches the row.
    virtual void Execute(Engine& engine) = 0;
    // Asked right after Execute and then once a frame; true holds the scenario on this row.
    // `elapsedSeconds` counts the scenario's time since Execute (it stands still while the
    // back log is open or the window is hidden).
    virtual bool IsWaiting(Engine& engine, double elapsedSeconds);
    // Asked of the row that waits: whether only the player (a tap, a pick) can release it now,
    // so nothing on the scenario's clock moves and the frames may stop. False when unsure.
    virtual bool WaitsForPlayerOnly(const Engine& engine) const;
    virtual void CollectReferences(CommandReferences& references) const;

    const ScriptRow& row() const { return *m_row; }

private:
    const ScriptRow* m_row;
};

// Makes a built-in command from a row; fails with ParseError naming `where` when the row's
// cells do not make sense for the command.
using CommandFactory = base::Result<std::unique_ptr<Command>> (*)(const ScriptRow& row,
                                                                  const SourceLocation& where);

// Reads argument `number` as a number; the fallback when the cell is empty.
base::Result<float> NumberArgument(const ScriptRow& row, int number, float fallback,
                                   const SourceLocation& where);

}  // namespace novel
