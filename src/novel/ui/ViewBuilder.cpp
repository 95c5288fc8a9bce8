/*
 * Builds UI objects from two layers of helpers: AddFill and AddAt create a child and place it,
 * while AddPanel and AddLabel put a graphic on an object that already exists. AddTextButton
 * combines them into a panel, a button and a label child. Nothing is kept here; callers get
 * references to what was made.
 */
#include "novel/ui/ViewBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace novel::ui::view {

engine::GameObject& AddFill(engine::GameObject& parent, std::string name, float left, float bottom,
                            float right, float top) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = object.transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // With the anchors at the parent's corners the size delta is relative to the parent, so
    // margins count as negative.
    rect.SetSizeDelta({-(left + right), -(bottom + top)});
    // Unequal margins shift the centre: left 24 and right 0 make the child 24 narrower and move it
    // 12 to the right.
    rect.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return object;
}

engine::GameObject& AddAt(engine::GameObject& parent, std::string name, engine::Vector2 anchor,
                          engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = object.transform();
    // Both anchors at one point make the size delta the actual size, whatever the parent measures.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

engine::ui::Image& AddPanel(engine::GameObject& object, engine::Color color, float cornerRadius,
                            bool catchesPointer) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetCornerRadius(cornerRadius);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

engine::ui::Text& AddLabel(engine::GameObject& object, std::string text, float fontSize,
                           engine::Color color, engine::ui::Text::Alignment alignment) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRichText(false);
    label.SetRaycastTarget(false);
    return label;
}

engine::ui::Button& AddTextButton(engine::GameObject& object, const std::string& caption,
                                  float fontSize, engine::Color background, engine::Color ink,
                                  float cornerRadius) {
    // The panel has to catch the pointer, since the label above it does not; it is also the
    // graphic the button tints.
    engine::ui::Image& image = AddPanel(object, background, cornerRadius, true);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    engine::ui::Selectable::ColorBlock colors;
    colors.highlighted = {1.0f, 0.95f, 0.86f, 1.0f};
    colors.pressed = {0.86f, 0.80f, 0.72f, 1.0f};
    button.SetColors(colors);
    // The side margins of 24 keep the caption off the rounded ends.
    engine::GameObject& label = AddFill(object, "Label", 24, 0, 24, 0);
    AddLabel(label, caption, fontSize, ink);
    return button;
}

}  // namespace novel::ui::view
