/*
 * Each frame first answers what the engine waits for, be it a choice, a page or a waiting row, and
 * then advances the engine by one slice of virtual time. Choices and pages are copied into the
 * logs before the engine is told to go on, while it still holds them.
 */
#include "novel/HeadlessDriver.h"

#include "novel/Command.h"

namespace novel {

HeadlessDriver::HeadlessDriver(Engine& engine)
    : m_engine(engine), m_policy([](const std::vector<Selection>&) { return size_t{0}; }) {}

bool HeadlessDriver::RunToEnd(double maxSeconds) {
    for (double time = 0; time < maxSeconds && !m_engine.isEndScenario(); time += m_frameSeconds) {
        Step();
    }
    return m_engine.isEndScenario();
}

void HeadlessDriver::Step() {
    SelectionManager& selections = m_engine.selections();
    if (selections.isWaiting() && !selections.selected()) {
        const size_t index = m_policy(selections.selections());
        // An index past the end picks nothing, so the policy is asked again next frame while the
        // choice still waits.
        if (index < selections.selections().size()) {
            const Selection& chosen = selections.selections()[index];
            m_choices.push_back(chosen.text.empty() ? chosen.spriteName : chosen.text);
            m_engine.Select(index);
        }
    }
    MessagePage& page = m_engine.page();
    if (page.isWaitingInput()) {
        m_pages.push_back({page.speaker() ? page.speaker()->nameText : "", page.text()});
        m_engine.OnInput();
    } else if (const Command* command = m_engine.player().currentCommand()) {
        // Waits that only a player or the game can end.
        const std::string& id = command->row().command;
        if (id == "WaitInput") m_engine.OnInput();
        if (id == "WaitCustom") m_engine.ui().SetCustomInputTrigger(true);
    }
    // Runs last, so the answers given above take effect within the same frame.
    m_engine.Update(m_frameSeconds);
}

}  // namespace novel
