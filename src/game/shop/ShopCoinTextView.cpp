/*
 * Start subscribes the text to the shop's coin if both pointers are set; OnDestroy ends the
 * subscription before the captured view goes away.
 */
#include "game/shop/ShopCoinTextView.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/shop/ShopController.h"

namespace game {

void ShopCoinTextView::Start() {
    if (!m_controller || !m_text) return;
    m_coin = m_controller->OnChangeCoinAsObservable().Subscribe(
        [this](int coin) { m_text->SetText(std::to_string(coin)); });
}

void ShopCoinTextView::OnDestroy() { m_coin.Dispose(); }

}  // namespace game
