#pragma once

#include <string>

#include "game/ui/CarouselEntry.h"

namespace engine::ui {
class Text;
}

namespace game {

// One product set on the shop page: icon, name, description, price with the coin mark, and the
// buy button (the entry's button), which hands the set id to the shop.
class ShopItem : public CarouselEntry {
public:
    // The name, in a smaller type when it is too long for its line at the name's font size.
    void SetItemName(const std::string& text);
    void SetExplain(const std::string& text);
    // Plain decimal.
    void SetPrice(int price);
    void SetVisibleCoin(bool visible);
    // Interactable or not; the button's picture shows its own colour when it may be pressed
    // and grey when not.
    void SetButtonInteractable(bool on);
    bool isButtonInteractable() const;
    // The buy button's label, smaller when it is too long for the button.
    void SetButtonText(const std::string& text);

    // Configured fields (borrowed, on the entry's objects).
    engine::ui::Text* m_itemNameText = nullptr;
    float m_nameFontSize = 30.0f;
    engine::ui::Text* m_explainText = nullptr;
    engine::ui::Text* m_priceText = nullptr;
    engine::ui::Image* m_coin = nullptr;
    engine::ui::Text* m_buttonText = nullptr;
    float m_buttonFontSize = 26.0f;
    // The button picture's colours (its picture is drawn white, so white keeps it as it is).
    engine::Color m_buttonColor = engine::Color::White();
    engine::Color m_buttonDisabledColor{0.62f, 0.60f, 0.64f, 1.0f};

    std::string typeName() const override { return "ShopItem"; }
};

}  // namespace game
