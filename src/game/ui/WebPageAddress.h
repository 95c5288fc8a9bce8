#pragma once

#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace game {

// The addresses the in-app web view opens: web pages ("http…") and the game's own local pages
// (a file name under the read-only data folder, such as "web/Support.html").
class WebPageAddress {
public:
    // True for an address the web loads ("http://…", "https://…"); anything else names a local
    // page.
    static bool IsWebAddress(std::string_view url);
    // "YYYYMMDDHHmm" of `date`, zero-padded.
    static std::string TimeValue(base::Ticks date);
    // `url` with "p=" + `value` as a query parameter: "?p=" on an address without a query,
    // "&p=" after an existing one, and always before a fragment ("#…").
    static std::string WithTimeParam(std::string_view url, std::string_view value);
    // Spaces as "%20", the only character the addresses of settings carry that a web view
    // would refuse.
    static std::string EncodeSpaces(std::string_view url);
    // "file://" + `path`, with every byte outside the unreserved characters and "/"
    // percent-encoded.
    static std::string FileUrl(std::string_view path);
};

}  // namespace game
