#pragma once

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;

// The base of the controls: an interactable flag (also switched off by a canvas group above)
// and a colour-tint transition of its target graphic between normal, highlighted, pressed and
// disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
        // Seconds (unscaled) a tint change takes.
        float fadeDuration = 0.1f;
    };
    enum class State { Normal, Highlighted, Pressed, Disabled, Num };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool value) { m_interactable = value; }
    // Its own flag and the canvas groups above.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return m_targetGraphic; }
    // Borrowed; usually a graphic on the same object, which Awake picks when none is set.
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic = graphic; }
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& colors) { m_colors = colors; }
    State currentState() const;
    bool isSelected() const { return m_selected; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnSelect() override { m_selected = true; }
    void OnDeselect() override { m_selected = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyTint(bool instant);

    bool m_interactable = true;
    Graphic* m_targetGraphic = nullptr;
    ColorBlock m_colors;
    bool m_pointerInside = false;
    bool m_pointerDown = false;
    bool m_selected = false;
    Color m_fadeFrom = Color::White();
    Color m_fadeTo = Color::White();
    float m_fadeElapsed = 0.0f;
};

}  // namespace engine::ui
