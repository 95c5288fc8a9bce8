/*
 * Demangles a type's runtime name and trims it to the bare class name; template arguments go
 * first, since they can contain "::" themselves.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>

namespace engine {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    name = name.substr(0, name.find('<'));
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
