#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace novel {

// One scenario value: a parameter's contents or an expression's result.
class Value {
public:
    enum class Type { Int, Float, Bool, String, Num };

    Value() : m_data(std::int64_t{0}) {}
    Value(std::int64_t value) : m_data(value) {}
    Value(int value) : m_data(std::int64_t{value}) {}
    Value(double value) : m_data(value) {}
    Value(bool value) : m_data(value) {}
    Value(std::string value) : m_data(std::move(value)) {}
    Value(const char* value) : m_data(std::string(value)) {}

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isInt() const { return type() == Type::Int; }
    bool isFloat() const { return type() == Type::Float; }
    bool isBool() const { return type() == Type::Bool; }
    bool isString() const { return type() == Type::String; }
    bool isNumber() const { return isInt() || isFloat(); }

    // Reading another type than the value holds is a bug and asserts.
    std::int64_t asInt() const { return std::get<std::int64_t>(m_data); }
    double asFloat() const { return std::get<double>(m_data); }
    bool asBool() const { return std::get<bool>(m_data); }
    const std::string& asString() const { return std::get<std::string>(m_data); }
    // An int or a float as a double.
    double asNumber() const { return isInt() ? static_cast<double>(asInt()) : asFloat(); }

    // The form shown in text interpolation and back logs: 12, 1.5, true, the string itself.
    std::string ToText() const;

    // Parses a parameter sheet's default or a saved value for the given type. Strings take the
    // text as it is; the others must be written whole ("12", "1.5", "true"/"false").
    static std::optional<Value> Parse(Type type, std::string_view text);

    // "int", "float", "bool", "string".
    static const char* TypeName(Type type);
    static std::optional<Type> TypeFromName(std::string_view name);

    friend bool operator==(const Value& a, const Value& b) { return a.m_data == b.m_data; }

private:
    std::variant<std::int64_t, double, bool, std::string> m_data;
};

}  // namespace novel
