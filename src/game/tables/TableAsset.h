#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "base/JsonReader.h"
#include "base/Log.h"
#include "base/Result.h"

namespace game {

// Reads a whole file; the error names the path.
base::Result<std::string> ReadTableText(const std::string& path);
// Application::streamingAssetsPath() + "/tables/" + fileName.
std::string TablePath(const std::string& fileName);

// A read-only table: the rows of one content file, in file order. A table file is a JSON array
// of row objects; Row::Read(base::JsonReader&) fills one row, and columns a row leaves out keep the
// row's defaults.
template <typename Row>
class TableAsset {
public:
    using Data = Row;

    TableAsset() = default;
    explicit TableAsset(std::vector<Row> rows) : m_table(std::move(rows)) {}

    size_t count() const { return m_table.size(); }
    // A copy of the rows, in file order.
    std::vector<Row> data() const { return m_table; }
    const std::vector<Row>& rows() const { return m_table; }

    // Fails on anything but an array of objects whose columns have their types; the error names
    // `where` and the row.
    static base::Result<std::vector<Row>> ParseRows(std::string_view text, std::string_view where) {
        using base::Error;
        auto json = base::ParseJson(text, where);
        if (!json) return json.error();
        if (!json->is_array()) {
            return Error::Make(Error::Code::BadData,
                               std::string(where) + ": a table must be a JSON array of rows");
        }
        std::vector<Row> rows;
        rows.reserve(json->size());
        size_t index = 0;
        for (const auto& item : *json) {
            if (!item.is_object()) {
                return Error::Make(
                    Error::Code::BadData,
                    std::string(where) + ": row " + std::to_string(index) + " is not an object");
            }
            base::JsonReader columns(item);
            Row row;
            row.Read(columns);
            if (columns.problem()) {
                return Error::Make(Error::Code::BadData, std::string(where) + ": row " +
                                                             std::to_string(index) + ": " +
                                                             *columns.problem());
            }
            rows.push_back(std::move(row));
            ++index;
        }
        return rows;
    }

private:
    std::vector<Row> m_table;
};

// Loads a table file by name from the tables folder. A missing or malformed file is logged as
// an error that names it, and the result is an empty table.
template <typename Table>
Table LoadTableFile(const std::string& fileName) {
    const std::string path = TablePath(fileName);
    auto text = ReadTableText(path);
    if (!text) {
        base::Log::Error("Table file cannot be read: " + text.error().message);
        return Table();
    }
    auto rows = Table::ParseRows(*text, path);
    if (!rows) {
        base::Log::Error("Table file is malformed: " + rows.error().message);
        return Table();
    }
    return Table(std::move(rows).value());
}

}  // namespace game
