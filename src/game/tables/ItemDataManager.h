#pragma once

#include <vector>

#include "game/tables/ItemData.h"
#include "game/tables/TableManager.h"

namespace game {

// Every item row in table order (no de-duplication); each look-up returns the first match, or
// null.
class ItemDataManager : public TableManager<ItemDataManager, Item::ItemData> {
public:
    using ItemType = Item::ItemData::ItemType;

    ItemDataManager() : TableManager({Item::ItemData::FileName}) {}

    const std::vector<Item::ItemData::Data>& itemDataList() const { return m_itemDataList; }
    const Item::ItemData::Data* GetItemData(int id) const;
    const Item::ItemData::Data* GetItemData(ItemType type, int value) const;
    const Item::ItemData::Data* GetItemDataFromProductId(int productId) const;
    const Item::ItemData::Data* GetItemDataFromElementId(int elementId) const;
    // An after-story ticket is shown, not used up; false when there is no such item.
    bool IsNotConsumeItem(int id) const;

protected:
    void Convert(const std::vector<Item::ItemData>& tables) override;

private:
    std::vector<Item::ItemData::Data> m_itemDataList;
};

}  // namespace game
