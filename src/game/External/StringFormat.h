#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Format.h"

namespace External {

// Composite formatting as the text tables write it (see base::Format), with arguments of any
// number or text type.
class StringFormat {
public:
    using Argument = base::FormatArgument;

    static std::string Format(std::string_view format, const std::vector<Argument>& arguments) {
        return base::Format(format, arguments);
    }

    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... arguments) {
        return Format(format, std::vector<Argument>{ToArgument(arguments)...});
    }

private:
    template <typename T>
    static Argument ToArgument(const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<double>(value);
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<long long>(value);
        } else {
            return std::string(value);
        }
    }
};

}  // namespace External
