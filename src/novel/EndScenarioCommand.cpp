/*
 * Builds the command for a row without checking its arguments, and leaves the actual ending of the
 * play to Engine::EndScenario.
 */
#include "novel/EndScenarioCommand.h"

#include "novel/Engine.h"

namespace novel {

base::Result<std::unique_ptr<Command>> EndScenarioCommand::Create(const ScriptRow& row,
                                                                  const SourceLocation&) {
    return std::unique_ptr<Command>(std::make_unique<EndScenarioCommand>(row));
}

void EndScenarioCommand::Execute(Engine& engine) { engine.EndScenario(); }

}  // namespace novel
