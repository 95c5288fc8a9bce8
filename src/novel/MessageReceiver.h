#pragma once

namespace novel {

class SendMessageCommand;

// The object a scenario's SendMessage rows are addressed to (the game sets one).
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // Once, when the row runs.
    virtual void OnDoCommand(SendMessageCommand& command) = 0;
    // Every frame while the engine decides whether to wait; the row holds the scenario while
    // the command's isWait is set after this returns.
    virtual void OnWait(SendMessageCommand& command) = 0;
};

}  // namespace novel
