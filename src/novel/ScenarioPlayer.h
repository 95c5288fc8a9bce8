#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "novel/Command.h"
#include "novel/SaveRecord.h"
#include "novel/Script.h"

namespace novel {

class Engine;

// Runs the rows: where the scenario stands, its call stack and the command it waits on. Holds
// the commands made for the script and keeps the script alive for them.
class ScenarioPlayer {
public:
    // Rows one frame may run before the player yields, so that a loop in a sheet (a Jump back
    // to its own label) cannot freeze the game.
    static constexpr int RowsPerFrame = 2000;

    void SetCommands(std::shared_ptr<const Script> script,
                     std::vector<std::unique_ptr<Command>> commands);
    const Script* script() const { return m_script.get(); }
    Command* CommandAt(size_t row) const;

    // Starts running at the label's first row. NotFound when there is no such label.
    base::Status StartAt(std::string_view label);
    // Starts at a row (loading a game).
    void StartAtRow(size_t row, int file);
    void Stop();
    bool isRunning() const { return m_isRunning; }

    // The next row to run becomes the label's first row. NotFound leaves the position alone.
    base::Status JumpTo(std::string_view label);
    // The next row to run (If blocks move it).
    void SetNextRow(size_t row) { m_next = row; }
    size_t nextRow() const { return m_next; }
    base::Status Call(std::string_view label);
    // False when the call stack is empty.
    bool Return();

    // Runs rows until one waits, the scenario stops, or the frame's budget is spent. Reaching
    // the end of a sheet stops the scenario.
    void Step(Engine& engine, double deltaSeconds);

    // The row that runs or waits now (SIZE_MAX before the first).
    size_t currentRow() const { return m_current; }
    const Command* currentCommand() const { return m_waiting; }

    SavedPosition PositionOf(size_t row) const;
    std::optional<size_t> RowOf(const SavedPosition& position) const;
    std::vector<SavedPosition> SavedCallStack() const;
    // False when a saved call stack entry no longer exists in the script.
    bool RestoreCallStack(const std::vector<SavedPosition>& stack);

private:
    std::shared_ptr<const Script> m_script;
    std::vector<std::unique_ptr<Command>> m_commands;
    size_t m_next = 0;
    size_t m_current = static_cast<size_t>(-1);
    size_t m_fileEnd = 0;
    struct Frame {
        size_t row;
        size_t fileEnd;
    };
    std::vector<Frame> m_callStack;
    Command* m_waiting = nullptr;
    double m_elapsed = 0;
    bool m_isRunning = false;
};

}  // namespace novel
