/*
 * Fills the time and item rows of the time-skip result, skipping labels that are not bound, and
 * turns milliseconds into clock text through a format from the text tables. The OK action is read
 * only when the button is pressed.
 */
#include "game/ui/DialogUseTimeOk.h"

#include "engine/ui/Text.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"

namespace game {
namespace {

void Show(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void DialogUseTimeOk::SetClickAction(const std::vector<Action>& actions) {
    // An empty list leaves the earlier action in place.
    if (actions.size() >= MIN_BUTTON_ACTION_COUNT) m_okAction = actions[0];
}

std::string DialogUseTimeOk::TimeText(std::int64_t ms) {
    // Tested before instance() is used, so a call without tables still returns a text.
    if (!External::TextTableManager::exists()) return MissingTime;
    const auto format = External::TextTableManager::instance()->GetText(TimeFormatKey);
    if (!format) return MissingTime;
    // Components as a time span has them: hours within the day, truncated toward zero.
    const long long hours = (ms / 3'600'000) % 24;
    // The remainder drops what the larger unit already shows: 3'723'000 ms is 62 whole minutes, so
    // 62 % 60 leaves 2 beside the 1 hour.
    const long long minutes = (ms / 60'000) % 60;
    const long long seconds = (ms / 1'000) % 60;
    return External::StringFormat::Format(*format, hours, minutes, seconds);
}

void DialogUseTimeOk::SetTimeTextValues(const std::string& title, std::int64_t msBefore,
                                        std::int64_t msAfter) {
    Show(m_timeTitle, title);
    Show(m_timeBefore, TimeText(msBefore));
    Show(m_timeAfter, TimeText(msAfter));
}

void DialogUseTimeOk::SetItemTextValues(const std::string& title, long long haveBefore,
                                        long long haveAfter) {
    Show(m_haveTitle, title);
    Show(m_haveBefore, std::to_string(haveBefore));
    Show(m_haveAfter, std::to_string(haveAfter));
}

void DialogUseTimeOk::ConnectButtons() {
    Connect(m_okButton, [this] {
        PlayClickSound();
        Close(m_okAction);
    });
}

}  // namespace game
