#pragma once

#include <string_view>
#include <vector>

#include "game/tables/ElementTable.h"
#include "game/tables/TableIndex.h"
#include "game/tables/TableManager.h"

namespace game {

// Server elements by id. Rows are owned by the manager; null means no such row.
class ElementTableManager : public TableManager<ElementTableManager, ElementTable> {
public:
    ElementTableManager() : TableManager({ElementTable::FileName}) {}

    const ElementTable::Data* Get(int id) const { return m_list.Find(id); }
    // The first indexed row with that name (a linear search).
    const ElementTable::Data* Get(std::string_view key) const;
    std::vector<ElementTable::Data> GetList() const { return m_list.rows(); }

protected:
    void Convert(const std::vector<ElementTable>& tables) override;

private:
    TableIndex<int, ElementTable::Data> m_list;
};

}  // namespace game
