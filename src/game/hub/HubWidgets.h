#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine::ui

namespace game::hub_widgets {

// The hub's palette: text, quieter text, the cards' paper, the highlight and two accents.
inline constexpr engine::Color Ink = engine::Color::FromHex(0x3a2450ff);
inline constexpr engine::Color SoftInk = engine::Color::FromHex(0x6b5a7eff);
inline constexpr engine::Color Card = engine::Color::FromHex(0xfbf4ecff);
inline constexpr engine::Color Amber = engine::Color::FromHex(0xf2b53dff);
inline constexpr engine::Color Rose = engine::Color::FromHex(0xe07a8aff);
inline constexpr engine::Color Moss = engine::Color::FromHex(0x5b8c5aff);

// Small builders for the hub scene's objects. Positions and sizes are canvas units of the
// 1920×1080 reference screen, y up, relative to the parent's centre unless an anchor is given.

engine::ui::Image& Panel(engine::GameObject& parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size, engine::Color color,
                         float radius = 0.0f);
engine::ui::Image& FillPanel(engine::GameObject& parent, const std::string& name,
                             engine::Color color);
// A picture in its own size box; a colour block of `fallback` while `sprite` has no texture.
engine::ui::Image& Picture(engine::GameObject& parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size,
                           const engine::ui::Sprite& sprite, engine::Color fallback,
                           float radius = 0.0f);
// A label showing `japanese` as designed and then the Japanese text table's entry for `key`
// once the text tables are there (no key: the designed text only).
engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                        const std::string& japanese, engine::Vector2 position, engine::Vector2 size,
                        float fontSize, engine::Color color,
                        engine::Anchor alignment = engine::Anchor::MiddleCenter);
// Shows `text` on `label` at `maxSize`, or smaller (not below `minSize`) when it would not fit
// on one line of the label's width: a Japanese glyph is about as wide as the font is tall, a
// Latin one about half.
void SetTextFitted(engine::ui::Text& label, const std::string& text, float maxSize,
                   float minSize = 1.0f);
// A rounded button with a centred label.
engine::ui::Button& TextButton(engine::GameObject& parent, const std::string& name,
                               const std::string& key, const std::string& japanese,
                               engine::Vector2 position, engine::Vector2 size, engine::Color fill,
                               engine::Color textColor, float fontSize);

// How big a sparkle burst is: how many sparks, their speed (units per second) and size at birth,
// how long they live (seconds) and how far from the centre they start.
struct SparkleLook {
    int count = 24;
    float speed = 260.0f;
    float size = 26.0f;
    float life = 0.35f;
    float spread = 0.0f;
};
// A burst of pale sparkles from the centre of a small child of `parent`, played when asked:
// sparks fly out at one to two times the speed, shrink and fade.
engine::ui::ParticleSystem& Sparkle(engine::GameObject& parent, const std::string& name,
                                    const engine::ui::Sprite& sprite, const SparkleLook& look);
}  // namespace game::hub_widgets
