/*
 * Keeps pending notifications in a vector sorted by due time, so the earliest is at the front and
 * the due ones form a prefix. TakeDue() and nextDueMs() rely on the order that Add() keeps.
 */
#include "engine/platform/NotificationSchedule.h"

#include <algorithm>

namespace engine {

int NotificationSchedule::Add(std::string title, std::string text, std::int64_t dueMs) {
    const int id = m_nextId++;
    // upper_bound lands behind equal moments: with 100, 300 and 500 pending, another 300 goes in
    // just before 500.
    auto at =
        std::upper_bound(m_entries.begin(), m_entries.end(), dueMs,
                         [](std::int64_t due, const Entry& entry) { return due < entry.dueMs; });
    m_entries.insert(at, Entry{id, std::move(title), std::move(text), dueMs});
    return id;
}

std::vector<NotificationSchedule::Entry> NotificationSchedule::TakeDue(std::int64_t nowMs) {
    auto end = std::find_if(m_entries.begin(), m_entries.end(),
                            [&](const Entry& entry) { return entry.dueMs > nowMs; });
    std::vector<Entry> due(std::make_move_iterator(m_entries.begin()),
                           std::make_move_iterator(end));
    m_entries.erase(m_entries.begin(), end);
    return due;
}

std::optional<std::int64_t> NotificationSchedule::nextDueMs() const {
    if (m_entries.empty()) return std::nullopt;
    return m_entries.front().dueMs;
}

}  // namespace engine
