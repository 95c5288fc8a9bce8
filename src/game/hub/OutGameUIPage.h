#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class CanvasGroup;
}

namespace game {

// One page of the hub: its root object, moved and faded as a whole through its canvas group.
class OutGameUIPage : public engine::Component {
public:
    void SetActive(bool active);
    bool isActive() const;
    // Anchored x; y kept.
    void SetPositionX(float x);
    float positionX() const;
    void SetAlpha(float alpha);
    float alpha() const;
    void SetInteractable(bool interactable);
    bool interactable() const;
    // Stops the routines of every component on the page (a list that is filling itself).
    void StopPageRoutines();

    // The page's canvas group; the one on this object when unset.
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;

    void Awake() override;
    std::string typeName() const override { return "OutGameUIPage"; }
};

}  // namespace game
