/*
 * Reads typed members out of parsed JSON. Each reader looks the member up with Find and tests its
 * type before taking the value, so bad input comes back as an error that names the key.
 */
#include "wire/JsonField.h"

#include <limits>

namespace wire {

namespace {
base::Error BadMember(std::string_view key, std::string_view expected) {
    return base::Error::Make(
        base::Error::Code::BadData,
        "member '" + std::string(key) + "' must be " + std::string(expected));
}

// Null stands for both "not an object" and "no such key", so callers need one test. The pointer
// leads into `object` and is valid only while that lives.
const base::Json* Find(const base::Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool FitsInt32(const base::Json& value) {
    // Unsigned values are compared as unsigned first: 18446744073709551615 read as int64 would
    // turn into -1 and seem to fit.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    }
    // Floating-point numbers stop here, even whole ones such as 1.0.
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}
}  // namespace

base::Result<std::string> ReadString(const base::Json& object, std::string_view key) {
    const base::Json* member = Find(object, key);
    if (!member || !member->is_string()) return BadMember(key, "a string");
    return member->get<std::string>();
}

base::Result<std::int32_t> ReadInt(const base::Json& object, std::string_view key) {
    const base::Json* member = Find(object, key);
    if (!member || !FitsInt32(*member)) return BadMember(key, "a 32-bit integer");
    // FitsInt32 has already bounded the value, so the narrowing loses nothing.
    return static_cast<std::int32_t>(member->get<std::int64_t>());
}

base::Result<std::vector<std::int32_t>> ReadIntArray(const base::Json& object,
                                                       std::string_view key) {
    const base::Json* member = Find(object, key);
    if (!member || !member->is_array()) return BadMember(key, "an array of integers");
    std::vector<std::int32_t> numbers;
    numbers.reserve(member->size());
    for (const auto& value : *member) {
        // One bad element fails the whole read; no partial list is returned. An empty array gives
        // an empty list.
        if (!FitsInt32(value)) return BadMember(key, "an array of integers");
        numbers.push_back(static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
    return numbers;
}

// The result points into `object`, which must outlive its use.
base::Result<const base::Json*> ReadArray(const base::Json& object, std::string_view key) {
    const base::Json* member = Find(object, key);
    if (!member || !member->is_array()) return BadMember(key, "an array");
    return member;
}

base::Status RequireObject(const base::Json& value, std::string_view what) {
    if (value.is_object()) return base::Ok();
    return base::Error::Make(base::Error::Code::BadData,
                               std::string(what) + " must be a JSON object");
}

}  // namespace wire
