/*
 * Holds one on/off value and keeps its graphic and group in step with it. Clicks and callers both
 * end in SetIsOn, which ignores an unchanged value and so raises no repeated events.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value, Notify notify) {
    if (value == m_isOn) return;
    m_isOn = value;
    ShowGraphic();
    // The other toggles go off before this toggle's own event fires, so its handlers run after
    // theirs.
    if (m_isOn && m_group) m_group->NotifyToggleOn(*this, notify == Notify::Send);
    if (notify == Notify::Send) onValueChanged.Invoke(m_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (m_group == group) return;
    if (m_group) m_group->Unregister(*this);
    m_group = group;
    if (!m_group) return;
    m_group->Register(*this);
    // Joining while on turns the other members off, with events.
    if (m_isOn) m_group->NotifyToggleOn(*this, true);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (m_isOn && m_group && !m_group->allowSwitchOff()) return;
    SetIsOn(!m_isOn);
}

// Whichever of a toggle and its group goes first tells the other.
Toggle::~Toggle() {
    if (m_group) m_group->Unregister(*this);
}

void Toggle::ShowGraphic() {
    if (m_graphic) m_graphic->SetEnabled(m_isOn);
}

}  // namespace engine::ui
