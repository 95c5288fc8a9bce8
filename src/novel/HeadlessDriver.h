#pragma once

#include <functional>
#include <string>
#include <vector>

#include "novel/Engine.h"

namespace novel {

// Plays a scenario without a window on a virtual clock, acting as a patient player: it lets
// each page type out, taps to go on, picks choices by a policy and releases custom waits. For
// tests, tools and the game's headless mode. Borrows the engine.
class HeadlessDriver {
public:
    // Given the choices on offer, the index to pick.
    using ChoicePolicy = std::function<size_t(const std::vector<Selection>& selections)>;

    struct Page {
        std::string nameText;  // empty for narration
        std::string text;
    };

    explicit HeadlessDriver(Engine& engine);

    // The default picks the first choice.
    void SetChoicePolicy(ChoicePolicy policy) { m_policy = std::move(policy); }
    // Seconds of virtual time per frame (default 1/30).
    void SetFrameSeconds(double seconds) { m_frameSeconds = seconds; }

    // Runs frames until the scenario ends or `maxSeconds` of virtual time pass. True when it
    // ended.
    bool RunToEnd(double maxSeconds = 3600);

    // Every page as it was when the player went on from it.
    const std::vector<Page>& pages() const { return m_pages; }
    const std::vector<std::string>& choicesMade() const { return m_choices; }

private:
    void Step();

    Engine& m_engine;
    ChoicePolicy m_policy;
    double m_frameSeconds = 1.0 / 30.0;
    std::vector<Page> m_pages;
    std::vector<std::string> m_choices;
};

}  // namespace novel
