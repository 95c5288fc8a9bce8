#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/Json.h"

namespace game {

// The member `key` of an answer parsed as a wire record T (T::FromJson); nothing when it is
// missing or malformed.
template <typename T>
std::optional<T> ParseMember(const base::Json& body, std::string_view key) {
    if (!body.is_object()) return std::nullopt;
    auto it = body.find(key);
    if (it == body.end()) return std::nullopt;
    auto record = T::FromJson(*it);
    if (!record) return std::nullopt;
    return std::move(record).value();
}

// The array member `key` parsed record by record; nothing when it is missing, not an array or
// any record is malformed. A JSON null counts as an empty list.
template <typename T>
std::optional<std::vector<T>> ParseList(const base::Json& body, std::string_view key) {
    if (!body.is_object()) return std::nullopt;
    auto it = body.find(key);
    if (it == body.end()) return std::nullopt;
    if (it->is_null()) return std::vector<T>{};
    if (!it->is_array()) return std::nullopt;
    std::vector<T> records;
    for (const auto& item : *it) {
        auto record = T::FromJson(item);
        if (!record) return std::nullopt;
        records.push_back(std::move(record).value());
    }
    return records;
}

}  // namespace game
