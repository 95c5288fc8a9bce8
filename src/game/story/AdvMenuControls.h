#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace game {

class NovelMainView;

// The menu's controls register with the main view when they start, so that it can keep them
// idle while the menu folds; their presses reach the main view's menu actions.

// The automatic page advance toggle; it follows the engine's flag every frame.
class AdvMenuButtonAuto : public engine::Component {
public:
    NovelMainView* m_novelMain = nullptr;
    engine::ui::Toggle* m_toggle = nullptr;
    void Start() override;
    std::string typeName() const override { return "AdvMenuButtonAuto"; }
};

// The fast forward toggle; it follows the engine's skip flag every frame.
class AdvMenuButtonFastForward : public engine::Component {
public:
    NovelMainView* m_novelMain = nullptr;
    engine::ui::Toggle* m_toggle = nullptr;
    void Start() override;
    std::string typeName() const override { return "AdvMenuButtonFastForward"; }
};

// Opens the back log.
class AdvMenuButtonBackLog : public engine::Component {
public:
    NovelMainView* m_novelMain = nullptr;
    engine::ui::Button* m_button = nullptr;
    void Start() override;
    std::string typeName() const override { return "AdvMenuButtonBackLog"; }
};

// Hides the message window.
class AdvMenuButtonSkip : public engine::Component {
public:
    NovelMainView* m_novelMain = nullptr;
    engine::ui::Button* m_button = nullptr;
    void Start() override;
    std::string typeName() const override { return "AdvMenuButtonSkip"; }
};

}  // namespace game
