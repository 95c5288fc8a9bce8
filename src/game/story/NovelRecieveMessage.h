#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "novel/MessageReceiver.h"

namespace novel {
class Engine;
}

namespace game {

// The game's answers to the scenario's SendMessage rows:
//   "FlickCheckStart" / "FlickCheckEnd"  flick choices on and off (released at once);
//   "TicketCheck"  the server's ticket count into the parameter "num_ticket";
//   "TicketUse"    "num_ticket" back to the server as the new count.
// The ticket rows hold the scenario until the server has answered. A refusal of kind Title
// goes back to the boot scene through the common error dialog; any other refusal shows the
// server's message and lets the scenario go on with nothing changed.
class NovelRecieveMessage : public engine::Component, public novel::MessageReceiver {
public:
    static constexpr const char* TicketParameter = "num_ticket";
    static constexpr const char* TicketRecordKey = "coredatas1";
    // A press released this soon that moved more across than up or down is a flick.
    static constexpr double FlickSeconds = 0.2;

    novel::Engine* engine = nullptr;
    bool isCheck = false;
    bool isConnecting = false;
    engine::Vector2 touchStartPos;
    engine::Vector2 touchEndPos;
    bool isFlick = false;

    void OnDoCommand(novel::SendMessageCommand& command) override;
    void OnWait(novel::SendMessageCommand& command) override;

    // A press released after `heldSeconds`, moved by `moved` (pixels, y up): picks the picture
    // choice whose sprite name holds "右フリック" (to the right) or "左フリック" (to the left)
    // while flick checking is on.
    void OnRelease(engine::Vector2 start, engine::Vector2 end, double heldSeconds);

    std::string typeName() const override { return "NovelRecieveMessage"; }

private:
    void TicketCheck();
    void TicketUse();
    engine::Routine CoTicketCheck();
    engine::Routine CoTicketUse(int count);
    // A refused ticket request: see the class comment.
    void OnTicketFailed(int result, const std::string& message);
    void SetTicketParameter(int count);
};

}  // namespace game
