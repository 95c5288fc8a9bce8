/*
 * Builds the hub's small interface parts in code: each builder makes a child under the given
 * parent, sets its rectangle, adds the component and returns a reference to it. Picture and
 * TextButton start from Panel, and TextButton also puts a Label inside. The parts are made with
 * raycasts off, so they do not take presses meant for something else; TextButton turns them on
 * again for its background. SetTextFitted changes an existing label instead of making one.
 */
#include "game/hub/HubWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/hub/HubLabel.h"

namespace game::hub_widgets {

engine::ui::Image& Panel(engine::GameObject& parent, const std::string& name,
                         engine::Vector2 position, engine::Vector2 size, engine::Color color,
                         float radius) {
    engine::GameObject& object = parent.CreateChild(name);
    object.transform().SetAnchoredRect({0.5f, 0.5f}, position, size);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Image& FillPanel(engine::GameObject& parent, const std::string& name,
                             engine::Color color) {
    engine::GameObject& object = parent.CreateChild(name);
    object.transform().SetFill();
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Image& Picture(engine::GameObject& parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size,
                           const engine::ui::Sprite& sprite, engine::Color fallback, float radius) {
    engine::ui::Image& image = Panel(parent, name, position, size, fallback, radius);
    // Without a texture the panel keeps its fallback colour and radius, so something still marks
    // the place. With one, both are reset so that they do not carry over to the picture.
    if (sprite.texture) {
        image.SetSprite(sprite);
        image.SetColor(engine::Color::White());
        image.SetCornerRadius(0.0f);
        image.SetPreserveAspect(true);
    }
    return image;
}

engine::ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& key,
                        const std::string& japanese, engine::Vector2 position, engine::Vector2 size,
                        float fontSize, engine::Color color, engine::Anchor alignment) {
    engine::GameObject& object = parent.CreateChild(name);
    object.transform().SetAnchoredRect({0.5f, 0.5f}, position, size);
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetText(japanese);
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    // HubLabel finds the Text on this same object and swaps in the table's entry for the key once
    // the tables exist; until then `japanese` shows. An empty key adds no HubLabel, so the text
    // stays as the caller sets it.
    if (!key.empty()) object.AddComponent<HubLabel>().m_key = key;
    return text;
}

void SetTextFitted(engine::ui::Text& label, const std::string& text, float maxSize,
                   float minSize) {
    float width = 0.0f;
    // Estimates the width in units of the font size: 0.55 for an ASCII character, 1 for any other.
    // Four ASCII and two Japanese characters make 4.2, so a label 84 wide gets size 20.
    for (const char32_t character : engine::ui::DecodeUtf8(text)) {
        width += character < 0x80 ? 0.55f : 1.0f;
    }
    const float room = label.transform().sizeDelta().x;
    const float size = width > 0.0f && room > 0.0f ? room / width : maxSize;
    // The inner min keeps the lower bound from exceeding the upper, which std::clamp requires.
    // Once minSize is reached the text may still be wider than the label. Empty text or a label
    // without width gets maxSize.
    label.SetFontSize(std::clamp(size, std::min(minSize, maxSize), maxSize));
    label.SetText(text);
}

engine::ui::Button& TextButton(engine::GameObject& parent, const std::string& name,
                               const std::string& key, const std::string& japanese,
                               engine::Vector2 position, engine::Vector2 size, engine::Color fill,
                               engine::Color textColor, float fontSize) {
    // A radius of half the height rounds the ends fully.
    engine::ui::Image& image = Panel(parent, name, position, size, fill, size.y / 2);
    // Panel switched this off; the button's background has to receive the presses, while the label
    // on top still lets them through.
    image.SetRaycastTarget(true);
    auto& button = image.gameObject().AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    engine::ui::Text& label =
        Label(image.gameObject(), "Label", key, japanese, {0, 0}, size, fontSize, textColor);
    // Replaces the fixed rectangle that Label set, so the text area follows the button.
    label.transform().SetFill();
    return button;
}

engine::ui::ParticleSystem& Sparkle(engine::GameObject& parent, const std::string& name,
                                    const engine::ui::Sprite& sprite, const SparkleLook& look) {
    engine::GameObject& effect = parent.CreateChild(name);
    effect.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    auto& particles = effect.AddComponent<engine::ui::ParticleSystem>();
    auto& settings = particles.settings();
    settings.duration = 0.2f;
    settings.burst = look.count;
    // With no steady rate the burst is the whole effect. The ranges below grow from the look's
    // base values: a life of 1 gives lifetimes from 1 to 1.7, and a speed of 100 gives 100 to 200.
    settings.rate = 0.0f;
    settings.lifetimeMin = look.life;
    settings.lifetimeMax = look.life * 1.7f;
    settings.speedMin = look.speed;
    settings.speedMax = look.speed * 2.0f;
    settings.startSize = look.size;
    settings.endSize = look.size / 4.0f;
    settings.spawnRadius = look.spread;
    particles.SetColor(engine::Color::FromHex(0xfff3c4ff));
    particles.SetSprite(sprite);
    particles.SetRaycastTarget(false);
    return particles;
}

}  // namespace game::hub_widgets
