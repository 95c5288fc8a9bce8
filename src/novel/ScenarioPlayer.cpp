/*
 * Walks the rows of a Script frame by frame, executing the command made for each row until one has
 * to wait. The position is a pair, the next row and the end of its sheet, and jumps, calls,
 * returns and restored frames set both together. Step moves the next row on before it executes a
 * command, so a command can redirect the run simply by overwriting it. For saving, rows are turned
 * into a label or file name plus an offset, and back again on loading.
 */
#include "novel/ScenarioPlayer.h"

#include "novel/Engine.h"

namespace novel {

using base::Error;

void ScenarioPlayer::SetCommands(std::shared_ptr<const Script> script,
                                 std::vector<std::unique_ptr<Command>> commands) {
    // Must come first: m_waiting points into the commands replaced below. The old script is
    // released last, so it is still there while the old commands are destroyed.
    Stop();
    m_commands = std::move(commands);
    m_script = std::move(script);
}

Command* ScenarioPlayer::CommandAt(size_t row) const {
    return row < m_commands.size() ? m_commands[row].get() : nullptr;
}

// Unlike JumpTo, a missing label here still has an effect: the player has already stopped and its
// call stack is gone.
base::Status ScenarioPlayer::StartAt(std::string_view label) {
    Stop();
    if (auto status = JumpTo(label); !status) return status;
    m_isRunning = true;
    return base::Ok();
}

// The sheet is passed separately because a row at a sheet's end has the same number as the first
// row of the next sheet. Without a script the end is 0, so the next Step ends the scenario.
void ScenarioPlayer::StartAtRow(size_t row, int file) {
    Stop();
    m_next = row;
    m_fileEnd = m_script ? m_script->EndOfFile(file) : 0;
    m_isRunning = true;
}

void ScenarioPlayer::Stop() {
    m_isRunning = false;
    m_waiting = nullptr;
    m_callStack.clear();
    m_current = static_cast<size_t>(-1);
}

base::Status ScenarioPlayer::JumpTo(std::string_view label) {
    const ScriptLabel* found = m_script ? m_script->FindLabel(label) : nullptr;
    if (!found) {
        return Error::Make(Error::Code::NotFound, "no label '*" + std::string(label) + "'");
    }
    m_next = found->firstRow;
    // Keeps the end in step with the row. With the old sheet's end, a jump to another sheet would
    // stop too early or run past its last row.
    m_fileEnd = m_script->EndOfFile(found->file);
    return base::Ok();
}

base::Status ScenarioPlayer::Call(std::string_view label) {
    constexpr size_t MaxDepth = 100;
    if (m_callStack.size() >= MaxDepth) {
        return Error::Make(Error::Code::InvalidArgument, "calls nested more than 100 deep");
    }
    // Step has already moved m_next past the calling row, so this frame resumes just after it. It
    // is copied before JumpTo overwrites the position and pushed only on success, so a failed call
    // leaves the stack as it was.
    const Frame frame{m_next, m_fileEnd};
    if (auto status = JumpTo(label); !status) return status;
    m_callStack.push_back(frame);
    return base::Ok();
}

bool ScenarioPlayer::Return() {
    if (m_callStack.empty()) return false;
    m_next = m_callStack.back().row;
    m_fileEnd = m_callStack.back().fileEnd;
    m_callStack.pop_back();
    return true;
}

void ScenarioPlayer::Step(Engine& engine, double deltaSeconds) {
    if (!m_isRunning) return;
    if (m_waiting) {
        m_elapsed += deltaSeconds;
        if (m_waiting->IsWaiting(engine, m_elapsed)) return;
        // The wait is over, so the rows after it run in this same frame.
        m_waiting = nullptr;
    }
    for (int budget = 0; budget < RowsPerFrame; ++budget) {
        if (!m_isRunning) return;
        if (m_next >= m_fileEnd || m_next >= m_commands.size()) {
            engine.EndScenario();
            return;
        }
        m_current = m_next++;
        Command* command = m_commands[m_current].get();
        // Such a row still uses up one unit of the budget.
        if (!command) continue;  // a row that could not be made; reported when it was made
        m_elapsed = 0;
        command->Execute(engine);
        // The command may have stopped the player; setting m_waiting now would undo part of what
        // Stop cleared.
        if (!m_isRunning) return;
        if (command->IsWaiting(engine, 0)) {
            m_waiting = command;
            return;
        }
    }
}

// With a label whose first row is 10, row 13 becomes that label plus 3. A row before its sheet's
// first label is counted from the start of the sheet instead. A row outside the script gives a
// default position.
SavedPosition ScenarioPlayer::PositionOf(size_t row) const {
    SavedPosition position;
    if (!m_script || row >= m_script->rows().size()) return position;
    const int label = m_script->LabelOf(row);
    if (label >= 0) {
        const ScriptLabel& found = m_script->labels()[static_cast<size_t>(label)];
        position.label = found.name;
        position.offset = static_cast<int>(row - found.firstRow);
    } else {
        const int file = m_script->rows()[row].file;
        position.file = m_script->files()[static_cast<size_t>(file)];
        size_t first = row;
        while (first > 0 && m_script->rows()[first - 1].file == file) --first;
        position.offset = static_cast<int>(row - first);
    }
    return position;
}

std::optional<size_t> ScenarioPlayer::RowOf(const SavedPosition& position) const {
    if (!m_script) return std::nullopt;
    size_t first = 0;
    int file = -1;
    if (!position.label.empty()) {
        const ScriptLabel* label = m_script->FindLabel(position.label);
        if (!label) return std::nullopt;
        first = label->firstRow;
        file = label->file;
    } else {
        const auto& files = m_script->files();
        for (size_t i = 0; i < files.size(); ++i) {
            if (files[i] == position.file) file = static_cast<int>(i);
        }
        if (file < 0) return std::nullopt;
        // Sheets are stored back to back, so a sheet starts where the one before it ends.
        first = file == 0 ? 0 : m_script->EndOfFile(file - 1);
    }
    const size_t row = first + static_cast<size_t>(position.offset);
    // The end of a sheet is a valid place: the scenario ends there.
    if (row > m_script->EndOfFile(file)) return std::nullopt;
    return row;
}

std::vector<SavedPosition> ScenarioPlayer::SavedCallStack() const {
    std::vector<SavedPosition> stack;
    for (const Frame& frame : m_callStack) {
        // In a sheet with rows 0 to 4 a frame at row 5 is at the end. PositionOf(5) would name the
        // next sheet or nothing, so row 4 is saved with its offset raised by one.
        if (frame.row < frame.fileEnd) {
            stack.push_back(PositionOf(frame.row));
        } else {
            // A call on a sheet's last row returns to the sheet's end: keep it as the last row
            // plus one.
            SavedPosition position = PositionOf(frame.row - 1);
            ++position.offset;
            stack.push_back(position);
        }
    }
    return stack;
}

// Sheet ends are not saved but looked up again in the current script. On false the frames restored
// before the failing entry stay on the stack.
bool ScenarioPlayer::RestoreCallStack(const std::vector<SavedPosition>& stack) {
    m_callStack.clear();
    for (const auto& position : stack) {
        const auto row = RowOf(position);
        if (!row) return false;
        int file = 0;
        if (!position.label.empty()) {
            // RowOf has just found this label, so the pointer is not null. The sheet comes from
            // the label, since a row at a sheet's end would point to the next one.
            file = m_script->FindLabel(position.label)->file;
        } else {
            const auto& files = m_script->files();
            for (size_t i = 0; i < files.size(); ++i) {
                if (files[i] == position.file) file = static_cast<int>(i);
            }
        }
        m_callStack.push_back({*row, m_script->EndOfFile(file)});
    }
    return true;
}

}  // namespace novel
