#include "game/shop/ShopItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Characters of UTF-8 text; a Japanese character takes about one font size of width.
float CharacterCount(const std::string& text) {
    float count = 0.0f;
    for (const unsigned char byte : text) {
        if ((byte & 0xC0) == 0x80) continue;
        count += byte < 0x80 ? 0.55f : 1.0f;
    }
    return count;
}

// Shows `text` on one line of the label: at `maxSize`, or smaller when it would not fit.
void SetFitted(engine::ui::Text& label, const std::string& text, float maxSize) {
    const float width = label.transform().sizeDelta().x;
    const float characters = CharacterCount(text);
    float size = maxSize;
    if (characters > 0.0f && width > 0.0f) size = std::min(size, width / characters);
    label.SetFontSize(size);
    label.SetText(text);
}

}  // namespace

void ShopItem::SetItemName(const std::string& text) {
    if (m_itemNameText) SetFitted(*m_itemNameText, text, m_nameFontSize);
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
    auto* image = m_button->gameObject().GetComponent<engine::ui::Image>();
    if (image) image->SetColor(on ? m_buttonColor : m_buttonDisabledColor);
}

void ShopItem::SetButtonText(const std::string& text) {
    if (m_buttonText) SetFitted(*m_buttonText, text, m_buttonFontSize);
}

bool ShopItem::isButtonInteractable() const { return m_button && m_button->interactable(); }

}  // namespace game
