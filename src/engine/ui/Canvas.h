#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSchedule.h"
#include "engine/core/Geometry.h"

namespace engine {
class SceneManager;
}

namespace engine::ui {

// The root of a UI tree. Its object's rectangle covers the screen: the screen's pixels divided
// by the scale factor (from a CanvasScaler on the same object, 1 without one). Canvases are
// drawn, and hit first, by sorting order (higher on top), then in scene and tree order. A canvas
// below another one belongs to that one's tree unless it overrides sorting.
//
// Screen positions are in pixels with the origin at the lower-left corner, y up.
class Canvas final : public Component {
public:
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { FrameSchedule::Assign(m_sortingOrder, order); }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { FrameSchedule::Assign(m_overrideSorting, value); }

    // The canvas whose rectangle is the screen: this one unless it is nested.
    Canvas& rootCanvas();
    // Screen pixels per canvas unit (the root canvas's).
    float scaleFactor();
    // Re-reads the screen size and the scaler and sizes the root rectangle.
    void Refresh();

    Vector2 ScreenToWorld(Vector2 screen);
    Vector2 WorldToScreen(Vector2 world);

    // The size of the screen in pixels, set by the ui renderer each frame (and by tests).
    static void SetScreenSize(Vector2 pixels) { FrameSchedule::Assign(s_screenSize, pixels); }
    static Vector2 screenSize() { return s_screenSize; }

    // Every active canvas that starts a tree (roots and overriding ones), bottom first.
    static std::vector<Canvas*> SortedCanvases(const SceneManager& scenes);

    std::string typeName() const override { return "Canvas"; }

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;

    static inline Vector2 s_screenSize{1920.0f, 1080.0f};
};

}  // namespace engine::ui
