#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// The base of every modal dialog: a title, a message, an optional warning line with its icon,
// and an opening and closing animation. A dialog is hidden → opening → open (isOpen) →
// closing → hidden; Open while open or animating and Close while hidden or animating are
// ignored. The caller's action runs once the animation has ended.
class DialogBase : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr int TEXT_PARAMS_COUNT = 2;
    static constexpr const char* OPEN_TRIGGER = "Open";
    static constexpr const char* CLOSE_TRIGGER = "Close";

    // Hides the dialog and connects its buttons (once, however often it is called). An opening
    // or closing still running is finished first, so its action is not lost and a following
    // Open is not ignored.
    virtual void Initialize();
    // Shows the dialog and plays the opening; `action` runs when it has ended.
    virtual void Open(Action action);
    // Plays the closing; at its end the dialog hides and then `action` runs.
    virtual void Close(Action action);
    // Title, message and, with three or more texts, the warning (else the warning is cleared).
    virtual void SetText(const std::vector<std::string>& text);
    virtual void SetClickAction(const std::vector<Action>& /*actions*/) {}

    void SetTitleText(const std::string& text);
    void SetMessage(const std::string& text);
    // Sets the warning line, if there is one, and shows its icon only while it is not empty.
    void SetWarningText(const std::string& text);

    bool isOpen() const { return m_isOpen; }
    // True while an opening or closing runs.
    bool isAnimating() const { return m_animWait.has_value(); }

    // Configured elements, borrowed from the dialog's own tree. The animator may be null: the
    // animation then counts as ended on the next frame.
    engine::ui::Animator* m_animator = nullptr;
    engine::ui::Text* m_title = nullptr;
    engine::ui::Text* m_message = nullptr;
    engine::ui::Text* m_warning = nullptr;
    engine::ui::Image* m_warningIcon = nullptr;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The kinds connect their buttons here; called once.
    virtual void ConnectButtons() {}
    // Runs `handler` on each click of the button (null: nothing).
    void Connect(engine::ui::Button* button, Action handler);
    // The click sound of the dialogs' buttons.
    void PlayClickSound();

private:
    enum class Phase { Opening, Closing, Num };
    struct AnimWait {
        Phase phase;
        Action action;
        std::uint64_t routine = 0;
    };

    void StartAnimWait(Phase phase, Action action);
    engine::Routine CoAnimWait();
    bool AnimationEnded() const;
    void FinishAnimWait();
    void SetActive(bool active);

    bool m_isOpen = false;
    bool m_connected = false;
    std::optional<AnimWait> m_animWait;
    std::vector<engine::Subscription> m_clicks;
};

}  // namespace game
