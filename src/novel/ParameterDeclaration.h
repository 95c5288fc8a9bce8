#pragma once

#include <string>

#include "novel/SourceLocation.h"
#include "novel/Value.h"

namespace novel {

// One row of a parameter sheet: a named, typed scenario parameter and its default.
struct ParameterDeclaration {
    std::string name;
    Value::Type type = Value::Type::Int;
    Value defaultValue;
    SourceLocation location;
};

}  // namespace novel
