#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The pending notifications of one service, ordered by their moment on a monotonic
// millisecond clock that the owner supplies. Holds no clock and no lock of its own.
class NotificationSchedule {
public:
    struct Entry {
        int id = 0;
        std::string title;
        std::string text;
        std::int64_t dueMs = 0;
    };

    // Adds a notification due at `dueMs`; ids count up from 1.
    int Add(std::string title, std::string text, std::int64_t dueMs);
    void Clear() { m_entries.clear(); }
    // Removes and returns the entries due at or before `nowMs`, earliest first (equal
    // moments in the order they were added).
    std::vector<Entry> TakeDue(std::int64_t nowMs);
    // The earliest moment still pending.
    std::optional<std::int64_t> nextDueMs() const;
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;  // sorted by dueMs, stable
    int m_nextId = 1;
};

}  // namespace engine
