// Waits.
//   Wait        Arg1 seconds (fast forward passes it)
//   WaitInput   a tap; Arg1 optional time-out in seconds
//   WaitCustom  the UI manager's custom input trigger, which the game sets

#include "novel/CommandTable.h"
#include "novel/Engine.h"

namespace novel {

namespace {

using base::Error;

// Passes by time alone, so Execute has nothing to start. With 1.5 seconds, an elapsed 1.4 still
// waits and 1.5 goes on; 0 does not wait at all.
class WaitCommand : public Command {
public:
    WaitCommand(const ScriptRow& row, float seconds) : Command(row), m_seconds(seconds) {}
    void Execute(Engine&) override {}
    bool IsWaiting(Engine& engine, double elapsedSeconds) override {
        return !engine.isSkipping() && elapsedSeconds < m_seconds;
    }

private:
    float m_seconds;
};

class WaitInputCommand : public Command {
public:
    WaitInputCommand(const ScriptRow& row, float timeout) : Command(row), m_timeout(timeout) {}
    void Execute(Engine&) override {}
    bool IsWaiting(Engine& engine, double elapsedSeconds) override {
        // ConsumeInput comes first, so it is called on each check, even while skipping or when the
        // time-out has just run out.
        if (engine.ConsumeInput() || engine.isSkipping()) return false;
        // A time-out of 0 or less means none.
        if (m_timeout > 0 && elapsedSeconds >= m_timeout) return false;
        // In auto reading the shorter time wins: with a time-out of 5 and an auto wait of 2, the
        // row goes on at 2.
        if (engine.isAuto() && elapsedSeconds >= engine.config().autoWaitSeconds) return false;
        return true;
    }
    // True when neither time nor skipping can end the wait. It mirrors the conditions in
    // IsWaiting, so a new way to go on there has to be reflected here.
    bool WaitsForPlayerOnly(const Engine& engine) const override {
        return m_timeout <= 0 && !engine.isAuto() && !engine.isSkipping();
    }

private:
    float m_timeout;
};

class WaitCustomCommand : public Command {
public:
    using Command::Command;
    // Drops a trigger set before this row began; otherwise the row would pass at once on an old
    // one.
    void Execute(Engine& engine) override { engine.ui().SetCustomInputTrigger(false); }
    bool IsWaiting(Engine& engine, double) override {
        if (!engine.ui().isCustomInputTrigger()) return true;
        // Uses the trigger up, so that one set by the game releases one row.
        engine.ui().SetCustomInputTrigger(false);
        return false;
    }
};

base::Result<std::unique_ptr<Command>> CreateWait(const ScriptRow& row,
                                                  const SourceLocation& where) {
    // Checked before NumberArgument is called, so a Wait without seconds is an error, while
    // WaitInput passes an empty Arg1 on.
    if (row.arg(1).empty()) {
        return Error::Make(Error::Code::ParseError,
                           where.ToString() + ": Wait needs seconds in Arg1");
    }
    auto seconds = NumberArgument(row, 1, 0.0f, where);
    if (!seconds) return seconds.error();
    return std::unique_ptr<Command>(std::make_unique<WaitCommand>(row, *seconds));
}

base::Result<std::unique_ptr<Command>> CreateWaitInput(const ScriptRow& row,
                                                       const SourceLocation& where) {
    auto timeout = NumberArgument(row, 1, 0.0f, where);
    if (!timeout) return timeout.error();
    return std::unique_ptr<Command>(std::make_unique<WaitInputCommand>(row, *timeout));
}

base::Result<std::unique_ptr<Command>> CreateWaitCustom(const ScriptRow& row,
                                                        const SourceLocation&) {
    return std::unique_ptr<Command>(std::make_unique<WaitCustomCommand>(row));
}

}  // namespace

void AddWaitCommands(CommandTable& table) {
    table.Add("Wait", &CreateWait);
    table.Add("WaitInput", &CreateWaitInput);
    table.Add("WaitCustom", &CreateWaitCustom);
}

}  // namespace novel
