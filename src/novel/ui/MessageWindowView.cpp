#include "novel/ui/MessageWindowView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "novel/MessagePage.h"
#include "novel/ui/ViewBuilder.h"

namespace novel::ui {

namespace {

using engine::ui::Text;

constexpr float PlateWidth = 340.0f;
constexpr float PlateHeight = 66.0f;
constexpr float ArrowRestY = 26.0f;
constexpr float Pi = 3.14159265f;

}  // namespace

MessageWindowView::MessageWindowView(engine::GameObject& parent) {
    m_root = &view::AddAt(parent, "MessageWindow", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, BottomMargin},
                          {Width, Height});
    m_group = &m_root->AddComponent<engine::ui::CanvasGroup>();

    // A faint rim around the body reads as a frame without a picture.
    view::AddPanel(view::AddFill(*m_root, "Edge", -3, -3, -3, -3), view::Palette::PanelEdge, 31);
    // The body catches taps for the window.
    view::AddPanel(view::AddFill(*m_root, "Panel"), view::Palette::Panel, 28, true);

    m_plate = &view::AddAt(*m_root, "NamePlate", {0.0f, 1.0f}, {0.0f, 0.5f}, {56, 4},
                           {PlateWidth, PlateHeight});
    view::AddPanel(*m_plate, view::Palette::Plate, PlateHeight / 2);
    m_name =
        &view::AddLabel(view::AddFill(*m_plate, "Name", 20, 0, 20, 2), "", 34, view::Palette::Ink);

    m_body = &view::AddLabel(view::AddFill(*m_root, "Body", 72, 40, 96, 62), "", BodyFontSize,
                             view::Palette::Ink, Text::Alignment::UpperLeft);
    m_body->SetLineSpacing(1.2f);

    m_arrow =
        &view::AddAt(*m_root, "NextArrow", {1.0f, 0.0f}, {0.5f, 0.5f}, {-58, ArrowRestY}, {40, 40});
    view::AddLabel(*m_arrow, "▼", 28, view::Palette::Accent);
    m_arrow->SetActive(false);
}

bool MessageWindowView::isArrowShown() const { return m_arrow->activeSelf(); }

void MessageWindowView::Refresh(const MessagePage& page, const std::string& name, bool shown,
                                float deltaSeconds) {
    const float step = FadeSeconds > 0 ? deltaSeconds / FadeSeconds : 1.0f;
    m_visibility =
        shown ? std::min(1.0f, m_visibility + step) : std::max(0.0f, m_visibility - step);
    m_group->SetAlpha(m_visibility);
    // A hidden window lets the tap through to the screen, which brings it back.
    m_group->SetBlocksRaycasts(shown);

    const bool hasName = !name.empty();
    if (m_plate->activeSelf() != hasName) m_plate->SetActive(hasName);
    if (hasName && m_name->text() != name) m_name->SetText(name);

    const std::string_view visible = page.visibleText();
    if (m_body->text() != visible) m_body->SetText(std::string(visible));

    const bool waiting = page.isWaitingInput() && page.isTypingDone();
    if (m_arrow->activeSelf() != waiting) {
        m_arrow->SetActive(waiting);
        m_bobPhase = 0.0f;
    }
    if (waiting) {
        m_bobPhase = std::min(BobCycles, m_bobPhase + deltaSeconds * BobCyclesPerSecond);
        // Whole cycles end at the rest height, so the arrow stops without a jump.
        float offset = std::sin(m_bobPhase * 2.0f * Pi) * BobHeight;
        // The arrow moves by whole screen pixels, so frames in which it would stay on the same
        // pixel show the same picture and are not drawn.
        if (auto* canvas = m_arrow->GetComponentInParent<engine::ui::Canvas>()) {
            const float pixels = canvas->scaleFactor();
            offset = std::round(offset * pixels) / pixels;
        }
        m_arrow->transform().SetAnchoredPosition({-58, ArrowRestY + offset});
    }
    m_shown = shown;
}

bool MessageWindowView::isSettled() const {
    const bool faded = m_visibility == (m_shown ? 1.0f : 0.0f);
    return faded && (!m_arrow->activeSelf() || m_bobPhase >= BobCycles);
}

}  // namespace novel::ui
