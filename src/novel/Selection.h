#pragma once

#include <optional>
#include <string>
#include <vector>

namespace novel {

// One choice offered to the player: a line of text, or a picture (a "sprite selection") with
// a sprite name and a place on screen.
struct Selection {
    enum class Kind { Text, Sprite, Num };

    Kind kind = Kind::Text;
    std::string text;        // the choice's words; for a sprite, an optional caption
    std::string label;       // where the scenario goes when this is chosen
    std::string spriteName;  // the picture, for a sprite selection
    float x = 0.5f;
    float y = 0.5f;
};

// The choices gathered by the scenario's selection rows, and the player's pick.
class SelectionManager {
public:
    void Add(Selection selection) { m_selections.push_back(std::move(selection)); }
    void Clear();

    const std::vector<Selection>& selections() const { return m_selections; }
    // The indices of the sprite selections among selections().
    std::vector<size_t> spriteSelections() const;
    // True while the scenario waits for a pick.
    bool isWaiting() const { return m_isWaiting; }
    void SetWaiting(bool waiting) { m_isWaiting = waiting; }

    // Picks a choice. False (and nothing changes) when no pick is awaited or the index is out
    // of range.
    bool Select(size_t index);
    // The first sprite selection whose sprite name contains `part`; false when none does.
    bool SelectSpriteContaining(const std::string& part);
    std::optional<size_t> selected() const { return m_selected; }

private:
    std::vector<Selection> m_selections;
    std::optional<size_t> m_selected;
    bool m_isWaiting = false;
};

}  // namespace novel
