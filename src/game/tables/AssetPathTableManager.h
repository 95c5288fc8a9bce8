#pragma once

#include <string>
#include <vector>

#include "game/tables/AssetPathTable.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// Asset locations by key, over every configured asset path table. Null means no such key.
class AssetPathTableManager : public TableManager<AssetPathTableManager, AssetPathTable> {
public:
    AssetPathTableManager() : TableManager({AssetPathTable::FileName}) {}

    const AssetPathTable::Data* Get(const std::string& key) const { return m_list.Find(key); }

protected:
    void Convert(const std::vector<AssetPathTable>& tables) override {
        for (const auto& table : tables) {
            for (const auto& row : table.rows()) m_list.Add(row.key, row);
        }
    }

private:
    TableIndex<std::string, AssetPathTable::Data> m_list;
};

}  // namespace game
