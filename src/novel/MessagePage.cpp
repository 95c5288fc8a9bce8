/*
 * Typing progress is a fractional count of code points, m_typed, that Advance moves towards
 * m_length. The shown length and the visible text are worked out from it on request, so nothing
 * else has to be kept in step.
 */
#include "novel/MessagePage.h"

#include <algorithm>

#include "novel/Tsv.h"

namespace novel {

void MessagePage::BeginPage(std::optional<Speaker> speaker, std::string scenarioLabel,
                            int pageNumber, bool isReadBefore) {
    m_text.clear();
    m_length = 0;
    m_typed = 0;
    m_speaker = std::move(speaker);
    m_scenarioLabel = std::move(scenarioLabel);
    m_pageNumber = pageNumber;
    m_isReadBefore = isReadBefore;
    m_isWaitingInput = false;
}

void MessagePage::Append(std::string_view text) {
    m_text += text;
    // Recounts the whole text but leaves m_typed alone, so earlier rows stay shown while the new
    // one types.
    m_length = CountCodePoints(m_text);
}

void MessagePage::Clear() { BeginPage(std::nullopt, {}, 0, false); }

void MessagePage::Advance(double deltaSeconds, double charactersPerSecond) {
    if (charactersPerSecond <= 0) {
        FinishTyping();
        return;
    }
    m_typed = std::min(static_cast<double>(m_length), m_typed + deltaSeconds * charactersPerSecond);
}

void MessagePage::FinishTyping() { m_typed = static_cast<double>(m_length); }

size_t MessagePage::shownLength() const {
    if (m_length == 0) return 0;
    // A little slack so that sums of frame times land on whole characters.
    return std::min(m_length, static_cast<size_t>(m_typed + 1e-6) + 1);
}

std::string_view MessagePage::visibleText() const {
    // Cuts at a code point's byte offset, so a multi-byte character is never split.
    return std::string_view(m_text).substr(0, OffsetOfCodePoint(m_text, shownLength()));
}

}  // namespace novel
