#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "base/Result.h"

namespace base {

// The one way typed values come out of JSON. A value converts only when it has the asked type
// and, for integers, fits the asked width: 4294967296 is no std::int32_t and -1 no std::uint8_t.
// The types: std::string, bool, float and double, every integer type, std::optional<T> (null or
// a T) and std::vector<T> (an array of T).
//
// The static calls read one value; a reader object reads the members of one record and keeps
// the first problem it meets, so a record parser reads every field and checks once at the end:
//
//     JsonReader fields(json, "DbUser");
//     fields.Require("user_id", record.userId);
//     fields.Read("nickname", record.nickname);  // absent: keeps the default
//     if (auto status = fields.status(); !status) return status.error();
class JsonReader {
public:
    // Reads the members of `object`; an `object` that is not a JSON object is the first problem.
    // `where` names the record in errors; an empty one leaves it out.
    explicit JsonReader(const Json& object, std::string where = {});

    // The value as T, or nothing when it has another type or does not fit T.
    template <typename T>
    static std::optional<T> As(const Json& value);
    // The member, or null when `object` is no object or has no such member.
    static const Json* Member(const Json& object, std::string_view key);
    // The member as T, or nothing when it is absent or As fails.
    template <typename T>
    static std::optional<T> Find(const Json& object, std::string_view key) {
        const Json* member = Member(object, key);
        return member ? As<T>(*member) : std::nullopt;
    }
    // The member as T; fails with BadData naming the member and the type it must have.
    template <typename T>
    static Result<T> Get(const Json& object, std::string_view key) {
        JsonReader reader(object);
        T value{};
        reader.Require(key, value);
        if (!reader.ok()) return reader.status().error();
        return value;
    }
    // The member when it is an array, for elements read one by one; fails like Get.
    static Result<const Json*> GetArray(const Json& object, std::string_view key);
    // What a value of T must be, for messages: "a string", "a 32-bit integer", …
    template <typename T>
    static std::string TypeName();

    // Stores the member in `out` when present; an absent member leaves `out` as it was.
    template <typename T>
    void Read(std::string_view key, T& out) {
        if (const Json* member = Find(key)) Convert(key, *member, out);
    }
    // The same, but an absent member is a problem too.
    template <typename T>
    void Require(std::string_view key, T& out) {
        if (!ok()) return;
        if (const Json* member = Find(key)) {
            Convert(key, *member, out);
        } else {
            Fail(key, "must be " + TypeName<T>());
        }
    }
    // An enumeration written as its number or as one of `names`.
    template <typename E>
    void Enum(std::string_view key, E& out,
              std::initializer_list<std::pair<std::string_view, E>> names) {
        const Json* member = Find(key);
        if (!member) return;
        if (member->is_string()) {
            for (const auto& [name, named] : names) {
                if (name == member->get_ref<const std::string&>()) {
                    out = named;
                    return;
                }
            }
            return Fail(key, "is not a known name");
        }
        auto number = static_cast<std::underlying_type_t<E>>(out);
        Convert(key, *member, number);
        if (ok()) out = static_cast<E>(number);
    }
    // An array of records, each parsed by Record::FromJson (a Result<Record>).
    template <typename Record>
    void Records(std::string_view key, std::vector<Record>& out) {
        const Json* member = Find(key);
        if (!member) return;
        if (!member->is_array()) return Fail(key, "must be an array of records");
        std::vector<Record> records;
        for (const Json& item : *member) {
            auto record = Record::FromJson(item);
            if (!record) return Fail(key, "holds a bad record: " + record.error().message);
            records.push_back(std::move(record).value());
        }
        out = std::move(records);
    }
    // A nested object, read by `read` with a reader of its own; its problems name both levels.
    void Object(std::string_view key, const std::function<void(JsonReader&)>& read);
    // An array of objects: `read` gets a reader per element, in order.
    void ObjectList(std::string_view key, const std::function<void(JsonReader&)>& read);
    // The member when it is an array (null when absent), for elements read one by one.
    const Json* Array(std::string_view key);

    bool ok() const { return !m_problem; }
    // The first problem, as "\"key\" must be a 32-bit integer", or nothing.
    const std::optional<std::string>& problem() const { return m_problem; }
    // Ok, or BadData with the problem after `where`.
    Status status() const;

private:
    // The member, or null when it is absent or a problem was already met.
    const Json* Find(std::string_view key) const;
    void Fail(std::string_view key, const std::string& problem);
    template <typename T>
    void Convert(std::string_view key, const Json& member, T& out) {
        if (auto value = As<T>(member)) {
            out = std::move(*value);
        } else {
            Fail(key, "must be " + TypeName<T>());
        }
    }

    const Json& m_object;
    std::string m_where;
    std::optional<std::string> m_problem;
};

namespace json_detail {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
std::optional<T> Integer(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
        if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) {
            return std::nullopt;
        }
    } else {
        if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<T>(number);
}

}  // namespace json_detail

template <typename T>
std::optional<T> JsonReader::As(const Json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return std::nullopt;
        return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return std::nullopt;
        return value.get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return std::nullopt;
        return static_cast<T>(value.get<double>());
    } else if constexpr (std::is_integral_v<T>) {
        return json_detail::Integer<T>(value);
    } else if constexpr (json_detail::IsOptional<T>::value) {
        if (value.is_null()) return T{};
        auto inner = As<typename T::value_type>(value);
        if (!inner) return std::nullopt;
        return T{std::move(*inner)};
    } else {
        static_assert(json_detail::IsVector<T>::value, "no JSON conversion for this type");
        if (!value.is_array()) return std::nullopt;
        T items;
        items.reserve(value.size());
        for (const Json& item : value) {
            auto converted = As<typename T::value_type>(item);
            if (!converted) return std::nullopt;
            items.push_back(std::move(*converted));
        }
        return items;
    }
}

template <typename T>
std::string JsonReader::TypeName() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "a string";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "true or false";
    } else if constexpr (std::is_floating_point_v<T>) {
        return "a number";
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T> && sizeof(T) >= 4) {
            return "a " + std::to_string(sizeof(T) * 8) + "-bit integer";
        } else {
            return "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                   std::to_string(std::numeric_limits<T>::max());
        }
    } else if constexpr (json_detail::IsOptional<T>::value) {
        return "null or " + TypeName<typename T::value_type>();
    } else {
        return "an array whose items are each " + TypeName<typename T::value_type>();
    }
}

}  // namespace base
