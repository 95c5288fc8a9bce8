/*
 * Decides whether the server's version is newer by turning both texts into arrays of four numbers
 * and comparing those, so that 1.10.0 beats 1.9.0.
 */
#include "game/boot/VersionComparative.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "base/Log.h"
#include "base/Result.h"

namespace game {
namespace {

// Components of a version; -1 where the text has none (ranks below 0).
using Version = std::array<long long, 4>;

base::Result<Version> ParseVersion(std::string_view text) {
    Version version{-1, -1, -1, -1};
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view part = text.substr(
            start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Tested before the part is read, so a fifth part is refused whatever it holds.
        if (count == version.size()) {
            return base::Error{base::Error::Code::InvalidArgument,
                               "Version string portion was too short or too long."};
        }
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character that does not fit and accepts a minus sign,
        // hence the checks of the end and of the sign: "1-beta" stops after the 1 and is refused.
        // A number too large for long long sets the error.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) {
            return base::Error{
                base::Error::Code::InvalidArgument,
                "Input string '" + std::string(part) + "' was not in a correct format."};
        }
        version[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) {
        return base::Error{base::Error::Code::InvalidArgument,
                           "Version string portion was too short or too long."};
    }
    return version;
}

}  // namespace

bool VersionComparative(std::string_view serverVersion, std::string_view appVersion) {
    if (serverVersion.empty()) return false;
    auto server = ParseVersion(serverVersion);
    auto app = ParseVersion(appVersion);
    if (!server || !app) {
        // If neither text can be read, the server's reason is the one logged.
        base::Log::Error((server ? app.error() : server.error()).message +
                         " VersionComparative Exception caught.");
        return false;
    }
    // Arrays compare from the first element on: {1,0,0,-1} is greater than {1,0,-1,-1}.
    return *server > *app;
}

}  // namespace game
