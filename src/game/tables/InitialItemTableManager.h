/*
 * Holds the starting amounts by server element id: Convert fills the index from the loaded tables,
 * Get finds one row and GetList hands out all of them.
 */
#pragma once

#include <vector>

#include "game/tables/InitialItemTable.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// The starting gift by element id. Null means no such row.
class InitialItemTableManager : public TableManager<InitialItemTableManager, InitialItemTable> {
public:
    InitialItemTableManager() : TableManager({InitialItemTable::FileName}) {}

    const InitialItemTable::Data* Get(int id) const { return m_list.Find(id); }
    // Returns a copy, so changing the result does not touch the index.
    std::vector<InitialItemTable::Data> GetList() const { return m_list.rows(); }

protected:
    void Convert(const std::vector<InitialItemTable>& tables) override {
        for (const auto& table : tables) {
            for (const auto& row : table.rows()) m_list.Add(row.elementId, row);
        }
    }

private:
    TableIndex<int, InitialItemTable::Data> m_list;
};

}  // namespace game
