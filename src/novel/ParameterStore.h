#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Result.h"
#include "novel/ParameterDeclaration.h"
#include "novel/Value.h"

namespace novel {

// A named parameter as the game reads it: its declaration's name and type and its value now.
struct Parameter {
    std::string name;
    Value::Type type = Value::Type::Int;
    Value value;

    // The value's text form ("12", "true", the string).
    std::string ToString() const { return value.ToText(); }
};

// The scenario's named parameters: exactly those the parameter sheets declare, each holding a
// value of its declared type.
class ParameterStore {
public:
    void Declare(const std::vector<ParameterDeclaration>& declarations);
    // Every parameter back to its sheet default.
    void Reset();

    std::optional<Parameter> Get(std::string_view name) const;
    std::optional<Value> GetValue(std::string_view name) const;
    std::optional<Value::Type> TypeOf(std::string_view name) const;

    // Fails with NotFound for a name no sheet declares and InvalidArgument for a value of
    // another type. An int is accepted for a float parameter (and stored as a float); nothing
    // else converts. The old value stays on failure.
    base::Status TrySet(std::string_view name, const Value& value);

    // Names and values in declaration order.
    const std::vector<Parameter>& all() const { return m_parameters; }

private:
    std::vector<ParameterDeclaration> m_declarations;
    std::vector<Parameter> m_parameters;
    std::unordered_map<std::string, size_t> m_index;
};

}  // namespace novel
