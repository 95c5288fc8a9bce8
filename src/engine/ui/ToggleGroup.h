#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on. Without allowSwitchOff a click on the toggle that is on
// leaves it on, so one stays on once any was.
class ToggleGroup final : public Component {
public:
    ~ToggleGroup() override;

    bool allowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    const std::vector<Toggle*>& toggles() const { return m_toggles; }
    // Turns every toggle off (silently when asked, as a reset of the page does).
    void SetAllTogglesOff(bool notify = true);

    std::string typeName() const override { return "ToggleGroup"; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // A toggle of the group turned on: the others go off.
    void NotifyToggleOn(Toggle& toggle, bool notify);

    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;
};

}  // namespace engine::ui
