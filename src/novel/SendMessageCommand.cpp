#include "novel/SendMessageCommand.h"

#include "engine/core/Log.h"
#include "novel/Engine.h"
#include "novel/MessageReceiver.h"

namespace novel {

engine::Result<std::unique_ptr<Command>> SendMessageCommand::Create(const ScriptRow& row,
                                                                    const SourceLocation& where) {
    if (row.arg(1).empty()) {
        return engine::Error::Make(engine::Error::Code::ParseError,
                                   where.ToString() + ": SendMessage needs a name in Arg1");
    }
    return std::unique_ptr<Command>(std::make_unique<SendMessageCommand>(row));
}

void SendMessageCommand::Execute(Engine& engine) {
    isWait = false;
    if (MessageReceiver* receiver = engine.messageReceiver()) {
        receiver->OnDoCommand(*this);
    } else {
        engine::Log::Warning(engine.Where(row()).ToString() + ": SendMessage '" + name() +
                             "' has no receiver");
    }
}

bool SendMessageCommand::IsWaiting(Engine& engine, double) {
    MessageReceiver* receiver = engine.messageReceiver();
    if (!receiver) return false;
    receiver->OnWait(*this);
    return isWait;
}

}  // namespace novel
