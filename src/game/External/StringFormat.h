#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace External {

// Composite formatting as the text tables write it: "{0}" places an argument, "{0:00}" pads a
// whole number to two digits, "{0:0.0}" gives one decimal, "{{" and "}}" are braces. A place
// whose argument is missing, or a malformed place, is kept as written, so a content mistake
// shows on screen instead of crashing.
class StringFormat {
public:
    using Argument = std::variant<long long, double, std::string>;

    static std::string Format(std::string_view format, const std::vector<Argument>& arguments);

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
