#pragma once

#include <string>

#include "novel/Command.h"

namespace novel {

// "SendMessage": Arg1 is the message name, Arg2…Arg6 free arguments. The engine calls the
// receiver's OnDoCommand once and then its OnWait every frame; the scenario waits while
// isWait is set. With no receiver the row is logged and the scenario goes on.
class SendMessageCommand : public Command {
public:
    using Command::Command;

    static base::Result<std::unique_ptr<Command>> Create(const ScriptRow& row,
                                                         const SourceLocation& where);

    void Execute(Engine& engine) override;
    bool IsWaiting(Engine& engine, double elapsedSeconds) override;

    const std::string& name() const { return row().arg(1); }
    // Arg2 is argument(1).
    const std::string& argument(int number) const { return row().arg(number + 1); }

    // Set and cleared by the receiver.
    bool isWait = false;
};

}  // namespace novel
