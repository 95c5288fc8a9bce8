#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

// An on/off control. A click flips it, unless it is on in a group that does not allow all of
// its toggles off. Its graphic (a check mark) is shown only while it is on.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    enum class Notify { Send, Silent };

    ~Toggle() override;

    bool isOn() const { return m_isOn; }
    // Sets the value; onValueChanged fires when it changed unless Silent. Turning one toggle of
    // a group on turns the others off.
    void SetIsOn(bool value, Notify notify = Notify::Send);

    Graphic* graphic() const { return m_graphic; }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* group() const { return m_group; }
    // Borrowed; the group must outlive the toggle or be cleared first.
    void SetGroup(ToggleGroup* group);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& data) override;
    std::string typeName() const override { return "Toggle"; }

private:
    friend class ToggleGroup;
    void ShowGraphic();

    bool m_isOn = false;
    Graphic* m_graphic = nullptr;
    ToggleGroup* m_group = nullptr;
};

}  // namespace engine::ui
