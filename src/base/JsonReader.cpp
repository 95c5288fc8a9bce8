/*
 * Holds the non-template half of the reader. The first problem is kept in m_problem, and from then
 * on Find returns null, so later reads do nothing and the caller can check once through status().
 */
#include "base/JsonReader.h"

namespace base {

// m_object is a reference: the JSON must outlive the reader.
JsonReader::JsonReader(const Json& object, std::string where)
    : m_object(object), m_where(std::move(where)) {
    if (!m_object.is_object()) m_problem = "must be a JSON object";
}

const Json* JsonReader::Member(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json* JsonReader::Find(std::string_view key) const {
    return m_problem ? nullptr : Member(m_object, key);
}

void JsonReader::Fail(std::string_view key, const std::string& problem) {
    if (m_problem) return;
    m_problem = "\"" + std::string(key) + "\" " + problem;
}

void JsonReader::Object(std::string_view key, const std::function<void(JsonReader&)>& read) {
    const Json* member = Find(key);
    if (!member) return;
    if (!member->is_object()) return Fail(key, "must be an object");
    JsonReader inner(*member);
    read(inner);
    // The inner message already starts with the quoted member, so a bad "b" inside a reads: a."b"
    // must be a string.
    if (inner.m_problem) m_problem = std::string(key) + "." + *inner.m_problem;
}

void JsonReader::ObjectList(std::string_view key, const std::function<void(JsonReader&)>& read) {
    const Json* member = Find(key);
    if (!member) return;
    if (!member->is_array()) return Fail(key, "must be an array of objects");
    size_t index = 0;
    for (const Json& item : *member) {
        if (!item.is_object()) return Fail(key, "must be an array of objects");
        JsonReader inner(item);
        read(inner);
        // Stops at the first bad element; those before it have already been passed to read. The
        // index counts from 0.
        if (inner.m_problem) {
            m_problem = std::string(key) + "[" + std::to_string(index) + "]." + *inner.m_problem;
            return;
        }
        ++index;
    }
}

// Null has three causes: an absent member, a wrong type or an earlier problem; ok() stays true for
// the first.
const Json* JsonReader::Array(std::string_view key) {
    const Json* member = Find(key);
    if (member && !member->is_array()) {
        Fail(key, "must be an array");
        return nullptr;
    }
    return member;
}

Result<const Json*> JsonReader::GetArray(const Json& object, std::string_view key) {
    JsonReader reader(object);
    const Json* array = reader.Array(key);
    // Array() lets an absent member pass, but here it is an error. The pointer returned points
    // into object.
    if (!array && reader.ok()) reader.Fail(key, "must be an array");
    if (!reader.ok()) return reader.status().error();
    return array;
}

Status JsonReader::status() const {
    if (!m_problem) return Ok();
    return Error::Make(Error::Code::BadData,
                       m_where.empty() ? *m_problem : m_where + ": " + *m_problem);
}

}  // namespace base
