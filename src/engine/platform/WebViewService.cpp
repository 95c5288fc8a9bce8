#include "engine/platform/WebViewService.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool IsWebViewUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://") ||
           lower.starts_with("file://");
}

}  // namespace engine
