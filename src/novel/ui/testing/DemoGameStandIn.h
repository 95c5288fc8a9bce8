#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "novel/MessageReceiver.h"

namespace novel {
class Engine;
struct Speaker;
}  // namespace novel

namespace novel::ui {

class NovelView;

// Test support for the view library's own tests (built into them only; the program plays
// through the game's story scene). Stands in for the game in a play of the views alone: answers
// the game's send-message names at once ("TicketCheck" finds one ticket), picks a picture
// choice by a flick between "FlickCheckStart" and "FlickCheckEnd" (or by a tap on it), lets a
// tap release a wait for the game's custom input, names the speakers as the game's name plates
// do, and lets the game's own commands ("SetNextLabel", "UnlockStill", …) pass without effect.
// Create it before the play starts. Borrows the engine and the view; both must outlive it.
class DemoGameStandIn final : public MessageReceiver {
public:
    static constexpr int DemoTickets = 1;
    // A flick is a press released this soon that moved more across than up or down.
    static constexpr double FlickSeconds = 0.2;

    DemoGameStandIn(Engine& engine, NovelView& view);

    void OnDoCommand(SendMessageCommand& command) override;
    void OnWait(SendMessageCommand& command) override;

    // The name plate's text: the village's speaker names become the characters' names, or
    // "？？？" while the scenario's flag hides that name; other names stay as written.
    std::string DisplayName(const Speaker& speaker) const;

    bool isFlickCheck() const { return m_isFlickCheck; }

private:
    void OnTap();
    void OnSwipe(engine::Vector2 moved, double seconds);

    Engine& m_engine;
    bool m_isFlickCheck = false;
    engine::Subscription m_tapped;
    engine::Subscription m_swiped;
};

}  // namespace novel::ui
