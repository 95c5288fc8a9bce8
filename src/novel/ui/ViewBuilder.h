#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace novel::ui {

// Small helpers the playback views build their objects with, in canvas units of the 1920x1080
// reference screen.
namespace view {

// The colours of the playback UI, in one place so the views agree.
struct Palette {
    static constexpr engine::Color Panel{0.055f, 0.063f, 0.110f, 0.80f};
    static constexpr engine::Color PanelEdge{0.95f, 0.86f, 0.68f, 0.40f};
    static constexpr engine::Color Plate{0.80f, 0.55f, 0.33f, 0.97f};
    static constexpr engine::Color Ink{0.97f, 0.96f, 0.93f, 1.0f};
    static constexpr engine::Color DarkInk{0.18f, 0.14f, 0.13f, 1.0f};
    static constexpr engine::Color Accent{0.98f, 0.78f, 0.45f, 1.0f};
    static constexpr engine::Color Choice{0.99f, 0.97f, 0.93f, 0.94f};
    static constexpr engine::Color Shade{0.0f, 0.0f, 0.03f, 0.38f};
    static constexpr engine::Color ToggleOn{0.93f, 0.64f, 0.33f, 0.96f};
    static constexpr engine::Color ToggleOff{0.10f, 0.11f, 0.17f, 0.82f};
};

// A child stretched over its parent, inset by the given margins.
engine::GameObject& AddFill(engine::GameObject& parent, std::string name, float left = 0,
                            float bottom = 0, float right = 0, float top = 0);
// A child of fixed size whose pivot sits at `anchor` of the parent, moved by `position`.
engine::GameObject& AddAt(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                          engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);

// A plain (or rounded) colour block; it does not catch the pointer unless asked.
engine::ui::Image& AddPanel(engine::GameObject& object, engine::Color color, float cornerRadius,
                            bool catchesPointer = false);
// A label over the whole object; never catches the pointer. Rich text off: scenario text is
// shown as written.
engine::ui::Text& AddLabel(
    engine::GameObject& object, std::string text, float fontSize, engine::Color color,
    engine::ui::Text::Alignment alignment = engine::ui::Text::Alignment::MiddleCenter);
// A rounded button with a centred caption (child "Label"); the background tints on hover and
// press.
engine::ui::Button& AddTextButton(engine::GameObject& object, const std::string& caption,
                                  float fontSize, engine::Color background, engine::Color ink,
                                  float cornerRadius);

}  // namespace view
}  // namespace novel::ui
