#pragma once

#include "engine/core/Event.h"
#include "novel/MessageReceiver.h"

namespace novel {
class Engine;
}

namespace novel::ui {

class NovelView;

// Stands in for the game when a scenario plays on its own (the demo, a writer's check): answers
// the game's send-message names at once ("TicketCheck" finds one ticket, the flick checks need
// nothing since picture choices are tapped), and lets a tap release a wait for the game's
// custom input. Borrows the engine and the view; both must outlive it.
class DemoMessageReceiver final : public MessageReceiver {
public:
    static constexpr int DemoTickets = 1;

    DemoMessageReceiver(Engine& engine, NovelView& view);

    void OnDoCommand(SendMessageCommand& command) override;
    void OnWait(SendMessageCommand& command) override;

private:
    void OnTap();

    Engine& m_engine;
    engine::Subscription m_tapped;
};

}  // namespace novel::ui
