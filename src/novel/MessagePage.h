#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "novel/Signal.h"

namespace novel {

// Who says the page's text: the character (the graphic object that lights up) and the name
// shown on the name plate.
struct Speaker {
    std::string characterName;
    std::string nameText;
};

// The text of the message window now, with its typing progress. The scenario adds text rows
// to it; the view reads visibleText() every frame.
class MessagePage {
public:
    // A new page: the old text goes, the speaker and the read state are the new row's.
    void BeginPage(std::optional<Speaker> speaker, std::string scenarioLabel, int pageNumber,
                   bool isReadBefore);
    // Adds a row's text; typing goes on from where it is.
    void Append(std::string_view text);
    void Clear();

    // Typing runs at `charactersPerSecond`; 0 or less shows everything at once. The character
    // at index i shows once typing has run for i characters' time, so a page's first character
    // shows on the frame the page begins and its last one ends the typing.
    void Advance(double deltaSeconds, double charactersPerSecond);
    void FinishTyping();

    const std::string& text() const { return m_text; }
    std::string_view visibleText() const;
    size_t length() const { return m_length; }  // in code points
    size_t shownLength() const;                 // code points shown now
    bool isTypingDone() const { return shownLength() >= m_length; }
    const std::optional<Speaker>& speaker() const { return m_speaker; }
    const std::string& scenarioLabel() const { return m_scenarioLabel; }
    int pageNumber() const { return m_pageNumber; }
    bool isReadBefore() const { return m_isReadBefore; }
    // True while the scenario waits for the player to go on from this page (the view shows
    // its "next" mark).
    bool isWaitingInput() const { return m_isWaitingInput; }
    void SetWaitingInput(bool waiting) { m_isWaitingInput = waiting; }

    // Called with the page after every change of its text or speaker.
    Signal<const MessagePage&>& onChangeText() { return m_onChangeText; }
    void NotifyChanged() const { m_onChangeText.Emit(*this); }

private:
    std::string m_text;
    size_t m_length = 0;
    double m_typed = 0;
    std::optional<Speaker> m_speaker;
    std::string m_scenarioLabel;
    int m_pageNumber = 0;
    bool m_isReadBefore = false;
    bool m_isWaitingInput = false;
    Signal<const MessagePage&> m_onChangeText;
};

}  // namespace novel
