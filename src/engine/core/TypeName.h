#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The class name of a type as a reader would write it: no namespaces, no template arguments
// ("UserDataManager" for game::UserDataManager).
std::string TypeName(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeName(typeid(T));
}

}  // namespace engine
