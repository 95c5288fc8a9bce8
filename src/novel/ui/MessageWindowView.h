#pragma once

#include <string>

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace novel {
class MessagePage;
}

namespace novel::ui {

// The message window: a rounded translucent panel at the bottom of the screen with a name
// plate on its upper edge, the page's text as far as it has typed, and a bobbing arrow once
// the page waits for the player. Hiding fades the whole window out and lets taps through.
//
//   MessageWindow            (catches taps; CanvasGroup)
//     Edge, Panel            the frame and its body
//     NamePlate/Name         the speaker's name; hidden for narration
//     Body                   the typed text
//     NextArrow              shown while the page waits for a tap
class MessageWindowView {
public:
    static constexpr float Width = 1600.0f;
    static constexpr float Height = 290.0f;
    static constexpr float BottomMargin = 34.0f;
    static constexpr float BodyFontSize = 38.0f;
    // Seconds the window takes to fade out or in.
    static constexpr float FadeSeconds = 0.18f;
    // Arrow bob: canvas units up and down, cycles a second, and how many cycles it bobs before
    // it rests (a line left on screen costs no frames while the player reads).
    static constexpr float BobHeight = 7.0f;
    static constexpr float BobCyclesPerSecond = 1.3f;
    static constexpr float BobCycles = 3.0f;

    explicit MessageWindowView(engine::GameObject& parent);

    // `name` goes on the plate (none for narration); `shown` is false while the window is
    // hidden (by the player or the scenario).
    void Refresh(const MessagePage& page, const std::string& name, bool shown, float deltaSeconds);

    engine::GameObject& root() const { return *m_root; }
    const engine::ui::Text& body() const { return *m_body; }
    const engine::ui::Text& name() const { return *m_name; }
    bool isArrowShown() const;
    // 0 hidden … 1 shown.
    float visibility() const { return m_visibility; }
    // Nothing moves by itself: the fade has ended and the arrow, if shown, has stopped bobbing.
    bool isSettled() const;

private:
    engine::GameObject* m_root;
    engine::ui::CanvasGroup* m_group;
    engine::GameObject* m_plate;
    engine::ui::Text* m_name;
    engine::ui::Text* m_body;
    engine::GameObject* m_arrow;
    float m_visibility = 1.0f;
    bool m_shown = true;  // as last refreshed
    float m_bobPhase = 0.0f;  // cycles bobbed since the arrow showed
};

}  // namespace novel::ui
