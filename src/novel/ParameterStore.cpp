/*
 * Keeps declarations and current values in two vectors of the same order, with m_index mapping a
 * name to its position in both. Declare replaces all three, while Reset rebuilds only the values,
 * in declaration order, so the index stays valid.
 */
#include "novel/ParameterStore.h"

namespace novel {

using base::Error;

void ParameterStore::Declare(const std::vector<ParameterDeclaration>& declarations) {
    m_declarations = declarations;
    m_index.clear();
    // If a name is declared twice, the later row takes the index entry; both stay in the list.
    for (size_t i = 0; i < m_declarations.size(); ++i) m_index[m_declarations[i].name] = i;
    Reset();
}

void ParameterStore::Reset() {
    m_parameters.clear();
    m_parameters.reserve(m_declarations.size());
    for (const auto& declaration : m_declarations) {
        m_parameters.push_back({declaration.name, declaration.type, declaration.defaultValue});
    }
}

// Returns a copy, so changing it does not touch the store; writes go through TrySet.
std::optional<Parameter> ParameterStore::Get(std::string_view name) const {
    const auto found = m_index.find(std::string(name));
    if (found == m_index.end()) return std::nullopt;
    return m_parameters[found->second];
}

std::optional<Value> ParameterStore::GetValue(std::string_view name) const {
    const auto found = m_index.find(std::string(name));
    if (found == m_index.end()) return std::nullopt;
    return m_parameters[found->second].value;
}

std::optional<Value::Type> ParameterStore::TypeOf(std::string_view name) const {
    const auto found = m_index.find(std::string(name));
    if (found == m_index.end()) return std::nullopt;
    return m_parameters[found->second].type;
}

// Checks the name, then the type, and assigns only after both pass, so a failure leaves the old
// value.
base::Status ParameterStore::TrySet(std::string_view name, const Value& value) {
    const auto found = m_index.find(std::string(name));
    if (found == m_index.end()) {
        return Error::Make(Error::Code::NotFound,
                           "no parameter named '" + std::string(name) + "' is declared");
    }
    Parameter& parameter = m_parameters[found->second];
    if (value.type() == parameter.type) {
        parameter.value = value;
        return base::Ok();
    }
    // An int 3 is stored as 3.0, which keeps the parameter's declared type. The reverse, a float
    // for an int parameter, falls through to the error.
    if (parameter.type == Value::Type::Float && value.isInt()) {
        parameter.value = Value(static_cast<double>(value.asInt()));
        return base::Ok();
    }
    return Error::Make(Error::Code::InvalidArgument, "parameter '" + parameter.name + "' is " +
                                                         Value::TypeName(parameter.type) +
                                                         ", not " + Value::TypeName(value.type()));
}

}  // namespace novel
