/*
 * Draws the remaining wait as text: Start subscribes to the controller, and each value it sends
 * goes through SetTimeText, which fills the format.
 */
#include "game/story/IntervalTimeView.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/story/IntervalTimeController.h"

namespace game {

void IntervalTimeView::Start() {
    if (!m_controller) return;
    m_subscription = m_controller->OnUpdateTimeAsObservable().Subscribe(
        [this](const int& milliseconds) { SetTimeText(milliseconds); });
}

void IntervalTimeView::SetTimeText(int milliseconds) {
    // Tried again on each call while the format is empty, so tables that appear later are still
    // picked up; once found, the format is kept.
    if (m_format.empty() && External::TextTableManager::exists()) {
        m_format = External::TextTableManager::instance()->GetTextOrEmpty(FormatKey);
    }
    std::string shown;
    if (m_format.empty()) {
        shown = NoFormatText;
    } else {
        // The components of a duration: hours within the day, minutes, seconds.
        const long long seconds = std::max(0, milliseconds) / 1000;
        // For 3723000 ms, 3723 seconds give 1 hour, 62 % 60 = 2 minutes and 3 seconds.
        shown = External::StringFormat::Format(m_format, (seconds / 3600) % 24, (seconds / 60) % 60,
                                               seconds % 60);
    }
    if (m_text) m_text->SetText(std::move(shown));
}

}  // namespace game
