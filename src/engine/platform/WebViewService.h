#pragma once

#include <functional>
#include <string>

#include "base/Result.h"

namespace engine {

// An in-app web view laid over part of the screen. Pages may send messages to the game
// through the message callback.
class WebViewService {
public:
    using MessageCallback = std::function<void(const std::string& message)>;

    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
    };

    virtual ~WebViewService() = default;

    virtual void Initialize(MessageCallback onMessage) = 0;
    virtual void SetMargins(const Margins& margins) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Fails on an address that is not http, https or file, or when nothing can show it.
    virtual base::Status LoadUrl(const std::string& url) = 0;
    virtual void EvaluateJavaScript(const std::string& script) = 0;
};

// True for the schemes a web view may open: "http://", "https://", "file://".
bool IsWebViewUrl(const std::string& url);

}  // namespace engine
