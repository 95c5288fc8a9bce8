#pragma once

#include <span>
#include <vector>

#include "game/tables/ShopData.h"
#include "game/tables/TableManager.h"
#include "wire/DbProductSet.h"

namespace game {

// The shop's current list of sets: at first every table row, later the server's sets that the
// table knows, in the server's order and at the server's prices.
class ShopDataManager : public TableManager<ShopDataManager, ShopData> {
public:
    ShopDataManager() : TableManager({ShopData::FileName}) {}

    const std::vector<ShopData::Data>& shopDataList() const { return m_shopDataList; }
    // The first set of the current list with that id, or null.
    const ShopData::Data* GetShopData(int setId) const;
    // Replaces the current list: for each server set in order, a fresh copy of the first table
    // row with its id, priced by the server. Sets the table lacks are dropped, and rows the
    // server did not list are left out.
    void SetShopDataFormProductSet(std::span<const wire::DbProductSet> productSets);

protected:
    void Convert(const std::vector<ShopData>& tables) override;

private:
    std::vector<ShopData::Data> m_tableRows;
    std::vector<ShopData::Data> m_shopDataList;
};

}  // namespace game
