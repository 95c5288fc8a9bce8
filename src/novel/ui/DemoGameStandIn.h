#pragma once

#include <string>

#include "engine/core/Event.h"
#include "novel/MessageReceiver.h"

namespace novel {
class Engine;
struct Speaker;
}  // namespace novel

namespace novel::ui {

class NovelView;

// Stands in for the game when a scenario plays on its own (the demo, a writer's check): answers
// the game's send-message names at once ("TicketCheck" finds one ticket, the flick checks need
// nothing since picture choices are tapped), and lets a tap release a wait for the game's
// custom input, and names the speakers as the game's name plates do. Borrows the engine and
// the view; both must outlive it.
class DemoGameStandIn final : public MessageReceiver {
public:
    static constexpr int DemoTickets = 1;

    DemoGameStandIn(Engine& engine, NovelView& view);

    void OnDoCommand(SendMessageCommand& command) override;
    void OnWait(SendMessageCommand& command) override;

    // The name plate's text: the village's speaker names become the characters' names, or
    // "？？？" while the scenario's flag hides that name; other names stay as written.
    std::string DisplayName(const Speaker& speaker) const;

private:
    void OnTap();

    Engine& m_engine;
    engine::Subscription m_tapped;
};

}  // namespace novel::ui
