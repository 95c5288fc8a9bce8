/*
 * Tracks borrowed toggles and, when one turns on, switches off the rest through Toggle::SetIsOn.
 * That call comes back to the group only for a value of true, so the switching off does not loop.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

// The pointers are cleared directly, as SetGroup(nullptr) would call Unregister and erase from the
// list being walked.
ToggleGroup::~ToggleGroup() {
    // Toggles must not point at a freed group.
    for (Toggle* toggle : m_toggles) toggle->m_group = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* toggle : m_toggles) {
        if (toggle->isOn()) on.push_back(toggle);
    }
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // Walks a copy because handlers run by SetIsOn may register or unregister toggles.
    // allowSwitchOff is not consulted here.
    for (Toggle* toggle : std::vector<Toggle*>(m_toggles)) {
        toggle->SetIsOn(false, notify ? Toggle::Notify::Send : Toggle::Notify::Silent);
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end()) {
        m_toggles.push_back(&toggle);
    }
}

void ToggleGroup::Unregister(Toggle& toggle) { std::erase(m_toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    for (Toggle* toggle : std::vector<Toggle*>(m_toggles)) {
        if (toggle != &on) {
            toggle->SetIsOn(false, notify ? Toggle::Notify::Send : Toggle::Notify::Silent);
        }
    }
}

}  // namespace engine::ui
