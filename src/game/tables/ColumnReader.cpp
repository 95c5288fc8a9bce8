/*
 * Copies typed members of one JSON object into caller variables and remembers the first error. A
 * read looks its member up through Find, checks the type before touching the output and reports a
 * mismatch through Fail. Once an error is held Find returns null, so a caller can issue its reads
 * in a row and test error() once at the end.
 */
#include "game/tables/ColumnReader.h"

#include <limits>

namespace game {
namespace {

// Unsigned values are compared as unsigned first, so 2147483647 passes and 2147483648 does not. A
// number stored as floating point, such as 3.0, is refused.
bool IsInt32(const base::Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

// Null also covers a row that is not an object, which then reads as if it had no members.
const base::Json* ColumnReader::Find(std::string_view column) const {
    if (m_error || !m_row.is_object()) return nullptr;
    auto found = m_row.find(column);
    return found == m_row.end() ? nullptr : &*found;
}

void ColumnReader::Fail(std::string_view column, std::string_view problem) {
    if (m_error) return;
    m_error = "\"" + std::string(column) + "\" " + std::string(problem);
}

void ColumnReader::Int(std::string_view column, std::int32_t& out) {
    const base::Json* member = Find(column);
    if (!member) return;
    if (!IsInt32(*member)) return Fail(column, "must be a 32-bit integer");
    out = member->get<std::int32_t>();
}

void ColumnReader::Int64(std::string_view column, std::int64_t& out) {
    const base::Json* member = Find(column);
    if (!member) return;
    // Integers above 2^63 - 1 are held as unsigned and would not fit the signed output, so they
    // are refused before the conversion.
    if (!member->is_number_integer() ||
        (member->is_number_unsigned() &&
         member->get<std::uint64_t>() >
             static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        return Fail(column, "must be a 64-bit integer");
    }
    out = member->get<std::int64_t>();
}

void ColumnReader::Object(std::string_view column, const std::function<void(ColumnReader&)>& read) {
    const base::Json* member = Find(column);
    if (!member) return;
    if (!member->is_object()) return Fail(column, "must be an object");
    ColumnReader inner(*member);
    read(inner);
    // With column "cost" and an inner problem in "value", the message becomes: cost."value" must
    // be a 32-bit integer.
    if (inner.error()) m_error = std::string(column) + "." + *inner.error();
}

void ColumnReader::ObjectList(std::string_view column,
                              const std::function<void(ColumnReader&)>& read) {
    const base::Json* member = Find(column);
    if (!member) return;
    if (!member->is_array()) return Fail(column, "must be an array of objects");
    size_t index = 0;
    for (const auto& item : *member) {
        if (!item.is_object()) return Fail(column, "must be an array of objects");
        ColumnReader inner(item);
        read(inner);
        if (inner.error()) {
            // The index counts from 0, so a problem in the second element starts with column[1].
            // Later elements are not read, but whatever the callback kept from earlier ones stays.
            m_error = std::string(column) + "[" + std::to_string(index) + "]." + *inner.error();
            return;
        }
        ++index;
    }
}

void ColumnReader::String(std::string_view column, std::string& out) {
    const base::Json* member = Find(column);
    if (!member) return;
    if (!member->is_string()) return Fail(column, "must be a string");
    out = member->get<std::string>();
}

void ColumnReader::OptionalString(std::string_view column, std::optional<std::string>& out) {
    const base::Json* member = Find(column);
    // An explicit null counts as absent here and leaves the output as it was; in String it is an
    // error.
    if (!member || member->is_null()) return;
    if (!member->is_string()) return Fail(column, "must be a string");
    out = member->get<std::string>();
}

void ColumnReader::Bool(std::string_view column, bool& out) {
    const base::Json* member = Find(column);
    if (!member) return;
    if (!member->is_boolean()) return Fail(column, "must be true or false");
    out = member->get<bool>();
}

void ColumnReader::IntList(std::string_view column, std::vector<std::int32_t>& out) {
    const base::Json* member = Find(column);
    if (!member) return;
    if (!member->is_array()) return Fail(column, "must be an array of integers");
    // Collected aside and moved in at the end, so a bad element leaves the caller's list untouched
    // and a good column replaces it whole, even with an empty array.
    std::vector<std::int32_t> values;
    for (const auto& value : *member) {
        if (!IsInt32(value)) return Fail(column, "must be an array of integers");
        values.push_back(value.get<std::int32_t>());
    }
    out = std::move(values);
}

void ColumnReader::Elements(std::string_view column, std::vector<wire::DbElement>& out) {
    const base::Json* member = Find(column);
    if (!member) return;
    if (!member->is_array()) return Fail(column, "must be an array of elements");
    std::vector<wire::DbElement> values;
    for (const auto& value : *member) {
        auto element = wire::DbElement::FromJson(value);
        if (!element) return Fail(column, "holds a bad element: " + element.error().message);
        values.push_back(*element);
    }
    out = std::move(values);
}

}  // namespace game
