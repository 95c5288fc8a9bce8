/*
 * Writes one entry's texts, coin mark and buy button state into its widgets; a widget that was
 * left unset is skipped.
 */
#include "game/shop/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hub/HubWidgets.h"

namespace game {

void ShopItem::SetItemName(const std::string& text) {
    if (m_itemNameText) hub_widgets::SetTextFitted(*m_itemNameText, text, m_nameFontSize);
}

void ShopItem::SetExplain(const std::string& text) {
    if (m_explainText) m_explainText->SetText(text);
}

void ShopItem::SetPrice(int price) {
    if (m_priceText) m_priceText->SetText(std::to_string(price));
}

void ShopItem::SetVisibleCoin(bool visible) {
    if (m_coin) m_coin->gameObject().SetActive(visible);
}

void ShopItem::SetButtonInteractable(bool on) {
    if (!m_button) return;
    m_button->SetInteractable(on);
    // The tint goes to the Image on the button's own object, not to the entry's icon. A button
    // without an Image still changes its interactable state.
    auto* image = m_button->gameObject().GetComponent<engine::ui::Image>();
    if (image) image->SetColor(on ? m_buttonColor : m_buttonDisabledColor);
}

void ShopItem::SetButtonText(const std::string& text) {
    if (m_buttonText) hub_widgets::SetTextFitted(*m_buttonText, text, m_buttonFontSize);
}

// An entry without a button counts as not pressable.
bool ShopItem::isButtonInteractable() const { return m_button && m_button->interactable(); }

}  // namespace game
