#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
namespace novel::ui {
class MenuView;
}

namespace game {

class NovelMainView;

// Which of the two round buttons shows: the one that opens the menu, or the one that closes it.
class AdvMenuButtonOpenClose : public engine::Component {
public:
    enum class DispButton { None = 0, Open = 1, Close = 2, Num = 3 };

    // Borrowed from the same scene.
    NovelMainView* m_novelMain = nullptr;
    engine::GameObject* m_buttonOpen = nullptr;
    engine::GameObject* m_buttonClose = nullptr;
    DispButton dispButton = DispButton::None;

    void SetDispButton(DispButton button);

    void Start() override;
    std::string typeName() const override { return "AdvMenuButtonOpenClose"; }
};

// The in-story menu that folds out: open and close run the fold and then call the caller back
// (NovelMainView keeps the controls idle meanwhile). With no fold to wait for, the callback runs
// at once, so the controls never stay idle.
class AdvMenuButton : public engine::Component {
public:
    static constexpr const char* OPEN_TRIGGER = "Open";
    static constexpr const char* CLOSE_TRIGGER = "Close";
    enum class AnimType { None = 0, Open = 1, Close = 2, Num = 3 };

    // Borrowed from the same scene.
    AdvMenuButtonOpenClose* m_openCloseButton = nullptr;
    // The fold; null: nothing to wait for.
    novel::ui::MenuView* m_animator = nullptr;
    engine::GameObject* m_button = nullptr;

    // Only while the open button shows; otherwise nothing happens (and `action` is not called).
    void OpenMenu(std::function<void()> action);
    void CloseMenu(std::function<void()> action);
    // Shows or hides the whole menu; hiding mid-fold leaves it in the fold's end pose.
    void SetActive(bool isActive);
    bool IsPlayAnimation() const;
    bool IsDispButton(AdvMenuButtonOpenClose::DispButton button) const;

    std::string typeName() const override { return "AdvMenuButton"; }

private:
    engine::Routine CoWaitAnimation(std::function<void()> action);
    float Progress() const;
};

}  // namespace game
