#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "novel/ui/Captions.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class CanvasGroup;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace novel::ui {

// The in-story menu in the top-right corner: a round button folds out a column with the back
// log, hiding the message window, and the auto and skip toggles. The toggles always show the
// engine's own flags (Mirror), so a mode the engine turns off by itself shows off here too.
//
//   Menu/OpenButton, Menu/CloseButton (one shown at a time)
//   Menu/Panel/BacklogButton, HideButton, AutoToggle, SkipToggle
class MenuView {
public:
    struct Actions {
        std::function<void()> onBacklog;
        std::function<void()> onHide;
        std::function<void(bool)> onAuto;
        std::function<void(bool)> onSkip;
    };

    static constexpr float FoldSeconds = 0.18f;
    // How far (units) the column slides as it folds out.
    static constexpr float FoldDistance = 24.0f;

    MenuView(engine::GameObject& parent, Actions actions, const Captions& captions = {});

    void Open();
    void Close();
    // The round buttons call these instead of Open and Close when set, so a game can run its
    // own open and close (and what it does around them).
    void SetOpenCloseHandlers(std::function<void()> onOpen, std::function<void()> onClose);
    // The toggles' colours when on and off.
    void SetToggleColors(engine::Color on, engine::Color off);
    // How far the current fold has come: 0 just started … 1 done (open or closed).
    float progress() const { return m_isOpen ? m_openness : 1.0f - m_openness; }
    // Jumps to the end of the current fold.
    void FinishFold();
    engine::GameObject& openButton() const { return *m_openButton; }
    engine::GameObject& closeButton() const { return *m_closeButton; }
    engine::GameObject& panel() const { return *m_panel; }
    bool isOpen() const { return m_isOpen; }
    // The whole menu, shown only while the scenario shows its menu button and nothing else
    // (back log, hidden window) is in front.
    void SetShown(bool shown);
    // Sets the toggles to the engine's flags without calling the actions.
    void Mirror(bool isAuto, bool isSkip);
    void Refresh(float deltaSeconds);

    engine::GameObject& root() const { return *m_root; }
    engine::ui::Toggle& autoToggle() const { return *m_auto; }
    engine::ui::Toggle& skipToggle() const { return *m_skip; }
    // 0 folded … 1 open.
    float openness() const { return m_openness; }

private:
    engine::ui::Toggle& AddToggle(engine::GameObject& panel, const char* name,
                                  const std::string& caption, float y,
                                  std::function<void(bool)> onChange);
    void PaintToggle(engine::ui::Toggle& toggle, bool isOn) const;

    Actions m_actions;
    engine::GameObject* m_root;
    engine::GameObject* m_openButton;
    engine::GameObject* m_closeButton;
    engine::GameObject* m_panel;
    engine::ui::CanvasGroup* m_panelGroup;
    engine::ui::Toggle* m_auto = nullptr;
    engine::ui::Toggle* m_skip = nullptr;
    bool m_isOpen = false;
    float m_openness = 0.0f;
    std::function<void()> m_onOpen;
    std::function<void()> m_onClose;
    engine::Color m_toggleOn;
    engine::Color m_toggleOff;
};

}  // namespace novel::ui
