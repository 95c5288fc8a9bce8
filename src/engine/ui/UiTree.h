#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// What the canvas groups above an object allow.
struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// Receives a canvas tree in draw order: parents before children, earlier siblings before later
// ones; what comes later is drawn on top.
class UiTreeVisitor {
public:
    virtual ~UiTreeVisitor() = default;
    virtual void PushMask(RectTransform& /*mask*/) {}
    virtual void PopMask() {}
    virtual void VisitGraphic(Graphic& graphic, const GroupState& state) = 0;
};

// Walks the active objects of one canvas's tree: enabled graphics, with the canvas groups and
// rect masks on the way. Canvases below it that override sorting are left for their own walk.
void WalkCanvas(Canvas& canvas, UiTreeVisitor& visitor);

}  // namespace engine::ui
