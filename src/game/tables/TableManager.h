#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/External/SingletonComponent.h"
#include "game/tables/TableAsset.h"

namespace game {

// Base of the master-table managers: a singleton component configured with the names of its
// table files (under the tables folder, read in this order) that turns them into an index on
// Initialize. Set the file names before the first use; the defaults are the table's own file.
template <typename T, typename Table>
class TableManager : public External::SingletonComponent<T> {
public:
    void SetTableFiles(std::vector<std::string> fileNames) { m_tables = std::move(fileNames); }
    const std::vector<std::string>& tableFiles() const { return m_tables; }

protected:
    explicit TableManager(std::vector<std::string> defaultFiles)
        : m_tables(std::move(defaultFiles)) {}

    void Initialize() override {
        std::vector<Table> tables;
        tables.reserve(m_tables.size());
        for (const auto& fileName : m_tables) tables.push_back(LoadTableFile<Table>(fileName));
        Convert(tables);
    }

    // Builds the index from the tables, in array order and each table's rows in list order.
    virtual void Convert(const std::vector<Table>& tables) = 0;

    std::vector<std::string> m_tables;
};

}  // namespace game
