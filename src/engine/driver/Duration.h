#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Seconds in "13h", "90s", "1500ms", "2m", "1d", "0.5h" or a bare number of seconds ("2.5").
// A leading minus is accepted ("-1h"). Nothing for anything else (no unit mixing, no spaces).
std::optional<double> ParseDurationSeconds(std::string_view text);

}  // namespace engine
