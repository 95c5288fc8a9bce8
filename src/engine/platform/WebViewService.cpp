/*
 * Holds the script that turns a page's messages into document events, and the scheme check an
 * address passes before a view opens it.
 */
#include "engine/platform/WebViewService.h"

#include <algorithm>
#include <cctype>

namespace engine {

// The event is caught by the web view's own listener, which pages cannot reach.
const char* const WebViewService::BridgeScript = R"JS((function () {
  function define() {
    window.Tobirune = {
      call: function (msg) {
        document.dispatchEvent(new CustomEvent("tobirune-message", { detail: String(msg) }));
      }
    };
  }
  if (document.readyState === "complete") { define(); } else { window.addEventListener("load", define); }
})();)JS";

bool IsWebViewUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://") ||
           lower.starts_with("file://");
}

}  // namespace engine
