/*
 * Turns the controller's display rows into entries and keeps their buy buttons in step with the
 * purchase rules. CreateEntry fills in what the row fixes, FinishEntry adds the button's state and
 * its click, and UpdateBuyButton later re-evaluates the entries that exist without making them
 * again.
 */
#include "game/shop/ShopItemParent.h"

#include "engine/core/GameObject.h"
#include "game/External/TextTableManager.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItem.h"

namespace game {
namespace {

std::string Text(const std::string& key) { return External::TextTableManager::TextOf(key); }

// The buy button as the set's state says: pressable, or grey with the reason on it.
void ShowBuyState(ShopItem& item, ShopController::BuyState state) {
    // Indexed by the value of BuyState, so the order must stay Buyable 0, Owned 1, Locked 2; a
    // further state needs its label here.
    static constexpr const char* Labels[] = {"Shop-BuyButton", "Shop-BuyButtonOwned",
                                             "Shop-BuyButtonLocked"};
    item.SetButtonInteractable(state == ShopController::BuyState::Buyable);
    item.SetButtonText(Text(Labels[static_cast<int>(state)]));
}

}  // namespace

int ShopItemParent::SourceCount() const {
    return m_controller ? static_cast<int>(m_controller->shopListItem().size()) : 0;
}

CarouselEntry* ShopItemParent::CreateEntry(int index) {
    if (!m_controller || !m_itemTemplate) return nullptr;
    const auto& row = m_controller->shopListItem()[static_cast<size_t>(index)];
    ShopItem* item = m_itemTemplate(gameObject(), "ShopItem" + std::to_string(index + 1));
    if (!item) return nullptr;
    item->SetItemId(row.id);
    item->SetItemName(Text(row.nameTextKey));
    item->SetExplain(Text(row.explainTextKey));
    item->SetPrice(row.price);
    item->SetVisibleCoin(true);
    item->SetIcon(row.icon);
    return item;
}

void ShopItemParent::FinishEntry(CarouselEntry& entry, int index) {
    auto& item = static_cast<ShopItem&>(entry);
    const auto& row = m_controller->shopListItem()[static_cast<size_t>(index)];
    ShowBuyState(item, ShopController::GetBuyState(row));
    // The click keeps this plain pointer, so the controller must live as long as the entry can be
    // pressed.
    ShopController* controller = m_controller;
    item.SetAction([controller](int setId) { controller->OnClickBuyButton(setId); });
}

void ShopItemParent::UpdateList(int /*id*/) {}

void ShopItemParent::UpdateBuyButton() {
    for (CarouselEntry* entry : entries()) {
        auto* item = static_cast<ShopItem*>(entry);
        // Looked up by set id because an entry does not keep its row's index.
        const ShopController::DisplayRow* row =
            m_controller ? m_controller->FindListItem(item->itemId()) : nullptr;
        if (row) {
            ShowBuyState(*item, ShopController::GetBuyState(*row));
        } else {
            // With no row there is no state to show, so the label keeps its last text.
            item->SetButtonInteractable(false);
        }
    }
}

}  // namespace game
