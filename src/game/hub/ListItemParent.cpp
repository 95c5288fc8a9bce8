/*
 * Builds item entries from the owned items and keeps their counts current after a use. The number
 * of entries and their content both come from ItemController::OwnedItems, while UpdateList reads
 * the saved item data directly. An entry's button leads to the controller's OnClickUseButton.
 */
#include "game/hub/ListItemParent.h"

#include "engine/core/GameObject.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/hub/ItemController.h"
#include "game/hub/ListItem.h"
#include "game/save/UserDataManager.h"
#include "game/tables/ItemDataManager.h"

namespace game {
namespace {

std::string Text(const std::string& key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

}  // namespace

std::string ListItemParent::EntryName(int itemId) {
    return External::StringFormat::Format(ListItemName, itemId);
}

int ListItemParent::SourceCount() const {
    return static_cast<int>(ItemController::OwnedItems().size());
}

CarouselEntry* ListItemParent::CreateEntry(int index) {
    const auto owned = ItemController::OwnedItems();
    // The list is fetched anew for each entry, so `index` must be below the size that SourceCount
    // gives for the same list.
    const auto& item = owned[static_cast<size_t>(index)];
    const ItemDataManager* items = ItemDataManager::instance();
    const Item::ItemDataRow* row = items ? items->GetItemData(item.itemId) : nullptr;
    // An item without a row in the item table yields no entry, and nothing has been created by
    // then.
    if (!row || !m_template) return nullptr;
    ListItem* entry = m_template(gameObject());
    if (!entry) return nullptr;
    entry->gameObject().SetName(EntryName(row->id));
    entry->SetItemId(row->id);
    entry->SetItemName(Text(row->nameTextKey));
    entry->SetExplain(Text(row->explainTextKey));
    entry->SetItemNum(item.num);
    entry->SetIcon(row->icon);
    return entry;
}

void ListItemParent::FinishEntry(CarouselEntry& entry, int) {
    // The pointer is copied into the action, so m_controller must be set before entries are
    // finished; a later change does not reach them.
    ItemController* controller = m_controller;
    entry.SetAction([controller](int itemId) {
        if (controller) controller->OnClickUseButton(itemId);
    });
}

void ListItemParent::UpdateList(int id) {
    CarouselEntry* found = nullptr;
    for (CarouselEntry* entry : entries()) {
        if (entry->itemId() == id) {
            found = entry;
            break;
        }
    }
    UserDataManager* store = UserDataManager::instance();
    if (!found || !store) return;
    for (const auto& saved : store->itemData().list) {
        if (saved.itemId != id) continue;
        if (saved.num > 0) {
            if (auto* item = dynamic_cast<ListItem*>(found)) item->SetItemNum(saved.num);
        } else {
            // Done after the search loop has ended, so the entry list is not changed while it is
            // being walked.
            RemoveEntry(*found);
        }
        return;
    }
}

}  // namespace game
