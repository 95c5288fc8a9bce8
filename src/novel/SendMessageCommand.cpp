/*
 * Hands a scenario row to the game's MessageReceiver and lets that receiver decide, through
 * isWait, how long the scenario is held.
 */
#include "novel/SendMessageCommand.h"

#include "base/Log.h"
#include "novel/Engine.h"
#include "novel/MessageReceiver.h"

namespace novel {

base::Result<std::unique_ptr<Command>> SendMessageCommand::Create(const ScriptRow& row,
                                                                  const SourceLocation& where) {
    if (row.arg(1).empty()) {
        return base::Error::Make(base::Error::Code::ParseError,
                                 where.ToString() + ": SendMessage needs a name in Arg1");
    }
    return std::unique_ptr<Command>(std::make_unique<SendMessageCommand>(row));
}

void SendMessageCommand::Execute(Engine& engine) {
    // Cleared before the receiver runs, so a wait left from an earlier run of this row cannot
    // carry over.
    isWait = false;
    if (MessageReceiver* receiver = engine.messageReceiver()) {
        receiver->OnDoCommand(*this);
    } else {
        base::Log::Warning(engine.Where(row()).ToString() + ": SendMessage '" + name() +
                           "' has no receiver");
    }
}

bool SendMessageCommand::IsWaiting(Engine& engine, double) {
    MessageReceiver* receiver = engine.messageReceiver();
    // The receiver is looked up on each poll, so taking it away ends the wait.
    if (!receiver) return false;
    receiver->OnWait(*this);
    return isWait;
}

}  // namespace novel
