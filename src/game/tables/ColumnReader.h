#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "wire/DbElement.h"

namespace game {

// Reads the columns of one table row, or the fields of one saved record (a JSON object). A
// missing member keeps the default; a member of the wrong type records an error naming it, and
// later reads do nothing.
class ColumnReader {
public:
    explicit ColumnReader(const base::Json& row) : m_row(row) {}

    void Int(std::string_view column, std::int32_t& out);
    void String(std::string_view column, std::string& out);
    void OptionalString(std::string_view column, std::optional<std::string>& out);
    void Bool(std::string_view column, bool& out);
    void IntList(std::string_view column, std::vector<std::int32_t>& out);
    void Int64(std::string_view column, std::int64_t& out);
    void Elements(std::string_view column, std::vector<wire::DbElement>& out);
    // A nested object, read by `read` with a reader of its own; its errors name both levels.
    void Object(std::string_view column, const std::function<void(ColumnReader&)>& read);
    // An array of objects: `read` gets a reader per element, in order.
    void ObjectList(std::string_view column, const std::function<void(ColumnReader&)>& read);

    // An enumeration written as its number or as a member name.
    template <typename E>
    void Enum(std::string_view column, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
        auto value = static_cast<std::int32_t>(out);
        const base::Json* member = Find(column);
        if (!member) return;
        if (member->is_string()) {
            for (const auto& [name, named] : names) {
                if (name == member->get_ref<const std::string&>()) {
                    out = named;
                    return;
                }
            }
            Fail(column, "is not a known name");
            return;
        }
        Int(column, value);
        if (!m_error) out = static_cast<E>(value);
    }

    // The first problem met, as "\"x\" must be ...", or nothing.
    const std::optional<std::string>& error() const { return m_error; }

private:
    // The member, or null when it is absent or an error was already met.
    const base::Json* Find(std::string_view column) const;
    void Fail(std::string_view column, std::string_view problem);

    const base::Json& m_row;
    std::optional<std::string> m_error;
};

}  // namespace game
