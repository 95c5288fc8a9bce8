/*
 * Converts scenario values to text and back, and types to names and back. ToText and Parse each
 * switch on the type, and TypeFromName searches through TypeName, so the names are spelled in one
 * place. Type::Num is only the count: it yields empty text, no value or "?".
 */
#include "novel/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace novel {

std::string Value::ToText() const {
    switch (type()) {
        case Type::Int:
            return std::to_string(asInt());
        case Type::Float: {
            const double value = asFloat();
            // Whole floats keep one decimal, so 2 shows as "2.0" and not like an int. From 1e15 on
            // the general form below takes over and gives "1e+15"; the limit also keeps the text
            // well inside the buffer.
            if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%.1f", value);
                return buffer;
            }
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.15g", value);
            return buffer;
        }
        case Type::Bool:
            return asBool() ? "true" : "false";
        case Type::String:
            return asString();
        case Type::Num:
            break;
    }
    return {};
}

std::optional<Value> Value::Parse(Type type, std::string_view text) {
    switch (type) {
        case Type::Int: {
            std::int64_t value = 0;
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            // std::from_chars does not accept a leading plus, so it is stepped over here: "+12"
            // gives 12.
            if (!text.empty() && text.front() == '+') ++begin;
            const auto [ptr, error] = std::from_chars(begin, end, value);
            // The whole text must be used up: "12a" and "12 " fail, as do empty text and numbers
            // outside 64 bits.
            if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
            return Value(value);
        }
        case Type::Float: {
            double value = 0;
            const char* begin = text.data();
            const char* end = text.data() + text.size();
            if (!text.empty() && text.front() == '+') ++begin;
            const auto [ptr, error] = std::from_chars(begin, end, value);
            // std::from_chars reads "inf" and "nan" as numbers, so the finite check is what
            // refuses them.
            if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(value)) {
                return std::nullopt;
            }
            return Value(value);
        }
        case Type::Bool:
            if (text == "true" || text == "TRUE" || text == "True") return Value(true);
            if (text == "false" || text == "FALSE" || text == "False") return Value(false);
            return std::nullopt;
        case Type::String:
            return Value(std::string(text));
        case Type::Num:
            break;
    }
    return std::nullopt;
}

const char* Value::TypeName(Type type) {
    switch (type) {
        case Type::Int:
            return "int";
        case Type::Float:
            return "float";
        case Type::Bool:
            return "bool";
        case Type::String:
            return "string";
        case Type::Num:
            break;
    }
    return "?";
}

std::optional<Value::Type> Value::TypeFromName(std::string_view name) {
    // Stops before Num, so "?" never names a type. A new type goes before Num, at the same place
    // as in the variant, because type() casts the variant's index.
    for (int i = 0; i < static_cast<int>(Type::Num); ++i) {
        if (name == TypeName(static_cast<Type>(i))) return static_cast<Type>(i);
    }
    return std::nullopt;
}

}  // namespace novel
