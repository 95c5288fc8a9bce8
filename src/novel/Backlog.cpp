/*
 * Keeps at most m_limit entries by dropping the oldest from the front after an add or a change of
 * limit.
 */
#include "novel/Backlog.h"

namespace novel {

void Backlog::Add(BacklogEntry entry) {
    m_entries.push_back(std::move(entry));
    while (m_entries.size() > m_limit) m_entries.pop_front();
}

void Backlog::AppendToLast(const std::string& text) {
    if (m_entries.empty()) {
        Add({{}, text, {}});
        return;
    }
    m_entries.back().text += text;
}

void Backlog::SetLimit(size_t limit) {
    // Zero becomes 1, so the newest page always stays.
    m_limit = limit == 0 ? 1 : limit;
    while (m_entries.size() > m_limit) m_entries.pop_front();
}

}  // namespace novel
