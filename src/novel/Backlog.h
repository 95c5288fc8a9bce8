#pragma once

#include <deque>
#include <string>

namespace novel {

// One page as the back log lists it.
struct BacklogEntry {
    std::string nameText;  // empty for narration
    std::string text;
    std::string voice;  // the voice file of the page, empty when none
};

// The pages read so far in this play, oldest first, up to a limit.
class Backlog {
public:
    static constexpr size_t DefaultLimit = 200;

    void Add(BacklogEntry entry);
    // Adds text to the newest entry (a page written over several rows).
    void AppendToLast(const std::string& text);
    void Clear() { m_entries.clear(); }
    void SetLimit(size_t limit);

    const std::deque<BacklogEntry>& entries() const { return m_entries; }

private:
    std::deque<BacklogEntry> m_entries;
    size_t m_limit = DefaultLimit;
};

}  // namespace novel
