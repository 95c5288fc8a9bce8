#pragma once

#include "engine/core/Component.h"

namespace engine {
class InputSystem;
}
namespace novel {
class Engine;
namespace ui {
class NovelView;
}
}  // namespace novel

namespace game {

// What a desktop reader expects on top of taps: Space or Enter reads on like a click; holding
// Ctrl fast-forwards (over read text, as the reading settings say) until it is let go; Escape
// or a right click hides the message window and shows it again; the wheel down closes the back log (up opens it,
// through the playback view).
class StoryReaderInput : public engine::Component {
public:
    // Borrowed; the input may be null (a headless run has none).
    engine::InputSystem* m_input = nullptr;
    novel::Engine* m_engine = nullptr;
    novel::ui::NovelView* m_view = nullptr;

    void Update() override;
    std::string typeName() const override { return "StoryReaderInput"; }

private:
    bool m_isSkipByKey = false;
};

}  // namespace game
