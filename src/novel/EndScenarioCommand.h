#pragma once

#include "novel/Command.h"

namespace novel {

// "EndScenario": ends the play. The game derives from it to commit its data first, or to
// replace the action altogether.
class EndScenarioCommand : public Command {
public:
    using Command::Command;

    static base::Result<std::unique_ptr<Command>> Create(const ScriptRow& row,
                                                         const SourceLocation& where);

    void Execute(Engine& engine) override;
};

}  // namespace novel
