/*
 * Builds the corner menu: open and close buttons sharing one place, and a panel of two buttons and
 * two toggles that folds in and out. Open and Close flip the state and swap the buttons, while
 * Refresh, called every frame, moves m_openness and derives the panel's opacity, place and
 * clickability from it. Toggles report a user's change through the actions, and Mirror brings
 * outside state back in without triggering them.
 */
#include "novel/ui/MenuView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "novel/ui/ViewBuilder.h"

namespace novel::ui {

namespace {

constexpr float ButtonSize = 92.0f;
constexpr float RowWidth = 240.0f;
constexpr float RowHeight = 76.0f;
constexpr float RowSpacing = 16.0f;
// Places the panel under the round button: 40 of margin, 92 of button and a gap of 22 give -154.
constexpr float PanelTop = -(40 + ButtonSize + 22);

// Three bars for "open", two crossed bars for "close": drawn, so no font glyph is needed.
void AddBars(engine::GameObject& button, bool crossed) {
    // The open sign's bars sit at 14, 0 and -14; the close sign's two share the centre and are
    // turned 45 degrees each way.
    for (int i = 0; i < (crossed ? 2 : 3); ++i) {
        engine::GameObject& bar =
            view::AddAt(button, "Bar" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f},
                        {0, crossed ? 0.0f : 14.0f - 14.0f * static_cast<float>(i)}, {40, 6});
        if (crossed) bar.transform().SetLocalRotation(i == 0 ? 45.0f : -45.0f);
        view::AddPanel(bar, view::Palette::Ink, 3);
    }
}

// Both round buttons get the same place and size, so only one of them should be active at a time.
engine::GameObject& AddRoundButton(engine::GameObject& parent, const char* name, bool crossed,
                                   std::function<void()> onClick) {
    engine::GameObject& object =
        view::AddAt(parent, name, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40, -40}, {ButtonSize, ButtonSize});
    engine::ui::Image& image = view::AddPanel(object, view::Palette::Panel, ButtonSize / 2, true);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    button.onClick.Add(std::move(onClick));
    AddBars(object, crossed);
    return object;
}

}  // namespace

// The toggle colours are set in the initialisers because AddToggle paints with them while the
// panel is being built.
MenuView::MenuView(engine::GameObject& parent, Actions actions, const Captions& captions)
    : m_actions(std::move(actions)),
      m_toggleOn(view::Palette::ToggleOn),
      m_toggleOff(view::Palette::ToggleOff) {
    m_root = &view::AddFill(parent, "Menu");
    // The handler is looked up at each click, so it can be set after construction. It replaces the
    // default, and must call Open itself if the menu is to unfold.
    m_openButton = &AddRoundButton(*m_root, "OpenButton", false, [this] {
        if (m_onOpen) {
            m_onOpen();
        } else {
            Open();
        }
    });
    m_closeButton = &AddRoundButton(*m_root, "CloseButton", true, [this] {
        if (m_onClose) {
            m_onClose();
        } else {
            Close();
        }
    });
    m_closeButton->SetActive(false);

    // Four rows and the three gaps between them: 4 * 76 + 3 * 16 = 352.
    m_panel = &view::AddAt(*m_root, "Panel", {1.0f, 1.0f}, {1.0f, 1.0f}, {-40, PanelTop},
                           {RowWidth, 4 * RowHeight + 3 * RowSpacing});
    m_panelGroup = &m_panel->AddComponent<engine::ui::CanvasGroup>();

    // The action is copied into the click handler, and an empty one makes the button do nothing.
    auto addButton = [&](const char* name, const std::string& caption, float y,
                         const std::function<void()>& action) {
        engine::GameObject& row =
            view::AddAt(*m_panel, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, y}, {RowWidth, RowHeight});
        view::AddTextButton(row, caption, 30, view::Palette::ToggleOff, view::Palette::Ink,
                            RowHeight / 2)
            .onClick.Add([action] {
                if (action) action();
            });
    };
    // Rows are 92 apart, which puts them at 0, -92, -184 and -276.
    const float step = RowHeight + RowSpacing;
    addButton("BacklogButton", captions.backlogButton, 0, m_actions.onBacklog);
    addButton("HideButton", captions.hideButton, -step, m_actions.onHide);
    m_auto = &AddToggle(*m_panel, "AutoToggle", captions.autoToggle, -2 * step, m_actions.onAuto);
    m_skip = &AddToggle(*m_panel, "SkipToggle", captions.skipToggle, -3 * step, m_actions.onSkip);
    m_panel->SetActive(false);
}

engine::ui::Toggle& MenuView::AddToggle(engine::GameObject& panel, const char* name,
                                        const std::string& caption, float y,
                                        std::function<void(bool)> onChange) {
    engine::GameObject& row =
        view::AddAt(panel, name, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, y}, {RowWidth, RowHeight});
    // White, so that the toggle's tint is the colour seen.
    engine::ui::Image& background =
        view::AddPanel(row, engine::Color::White(), RowHeight / 2, true);
    auto& toggle = row.AddComponent<engine::ui::Toggle>();
    toggle.SetTargetGraphic(&background);
    // Centred 40 from the left and 16 wide, the mark ends at 48, just where the label begins.
    engine::GameObject& check =
        view::AddAt(row, "Check", {0.0f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {16, 16});
    toggle.SetGraphic(&view::AddPanel(check, view::Palette::Ink, 8));
    view::AddLabel(view::AddFill(row, "Label", 48, 0, 48, 0), caption, 30, view::Palette::Ink);
    PaintToggle(toggle, false);
    // Repaints before calling the action, so the colour already matches when outside code runs.
    toggle.onValueChanged.Add([this, &toggle, onChange = std::move(onChange)](bool isOn) {
        PaintToggle(toggle, isOn);
        if (onChange) onChange(isOn);
    });
    return toggle;
}

// Passing null brings back the default, where the buttons open and close the menu directly.
void MenuView::SetOpenCloseHandlers(std::function<void()> onOpen, std::function<void()> onClose) {
    m_onOpen = std::move(onOpen);
    m_onClose = std::move(onClose);
}

// Both toggles are repainted at once, since otherwise they would keep the old colours until their
// next change.
void MenuView::SetToggleColors(engine::Color on, engine::Color off) {
    m_toggleOn = on;
    m_toggleOff = off;
    PaintToggle(*m_auto, m_auto->isOn());
    PaintToggle(*m_skip, m_skip->isOn());
}

// Skips the rest of the fold. Only the number jumps here; the panel follows at the next Refresh.
void MenuView::FinishFold() { m_openness = m_isOpen ? 1.0f : 0.0f; }

// Starts from the toggle's present colours, so fields not set here are kept. Disabled has half the
// alpha, and pressed is darkened to 85 per cent.
void MenuView::PaintToggle(engine::ui::Toggle& toggle, bool isOn) const {
    engine::ui::Selectable::ColorBlock colors = toggle.colors();
    const engine::Color color = isOn ? m_toggleOn : m_toggleOff;
    colors.normal = color;
    colors.highlighted = color;
    colors.disabled = color.WithAlpha(color.a * 0.5f);
    colors.pressed = {color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, color.a};
    toggle.SetColors(colors);
}

// The panel is switched on here because Refresh only ever switches it off.
void MenuView::Open() {
    if (m_isOpen) return;
    m_isOpen = true;
    m_openButton->SetActive(false);
    m_closeButton->SetActive(true);
    m_panel->SetActive(true);
}

// The panel stays active so that its folding can be seen; Refresh switches it off at the end.
void MenuView::Close() {
    if (!m_isOpen) return;
    m_isOpen = false;
    m_openButton->SetActive(true);
    m_closeButton->SetActive(false);
}

void MenuView::SetShown(bool shown) {
    if (m_root->activeSelf() != shown) m_root->SetActive(shown);
}

// Meant for repeated calls: a toggle is touched only when it differs from the given state.
void MenuView::Mirror(bool isAuto, bool isSkip) {
    // Through the change handler without the action, so the colours follow.
    if (m_auto->isOn() != isAuto) {
        // A silent change does not reach the handler that paints and calls the action, so the
        // paint is done by hand and the action is not echoed back.
        m_auto->SetIsOn(isAuto, engine::ui::Toggle::Notify::Silent);
        PaintToggle(*m_auto, isAuto);
    }
    if (m_skip->isOn() != isSkip) {
        m_skip->SetIsOn(isSkip, engine::ui::Toggle::Notify::Silent);
        PaintToggle(*m_skip, isSkip);
    }
}

void MenuView::Refresh(float deltaSeconds) {
    const float step = FoldSeconds > 0 ? deltaSeconds / FoldSeconds : 1.0f;
    // Moves evenly towards the current state from wherever it stands, so reversing half way does
    // not make the panel jump.
    m_openness = m_isOpen ? std::min(1.0f, m_openness + step) : std::max(0.0f, m_openness - step);
    // Ease out: quick at first, settling at the end.
    const float eased = 1.0f - (1.0f - m_openness) * (1.0f - m_openness);
    m_panelGroup->SetAlpha(eased);
    // Not clickable while folding, so an opening menu is not closed half way.
    m_panelGroup->SetInteractable(m_openness >= 1.0f);
    // Half open, the eased value is 1 - 0.5 * 0.5 = 0.75, leaving the panel a quarter of
    // FoldDistance from its resting place.
    m_panel->transform().SetAnchoredPosition({-40, PanelTop + (1.0f - eased) * FoldDistance});
    // Switched off only once fully folded, and only if the menu was not opened again meanwhile.
    if (!m_isOpen && m_openness <= 0.0f && m_panel->activeSelf()) m_panel->SetActive(false);
}

}  // namespace novel::ui
