#pragma once

#include <functional>
#include <string>

#include "base/Result.h"
#include "engine/platform/WebPageTrust.h"

namespace engine {

// An in-app web view laid over part of the screen. Pages that the trust policy names may send
// messages to the game through the message callback; messages from any other page or from a
// page's inner frames never reach it. All calls and callbacks happen on the main thread.
class WebViewService {
public:
    using MessageCallback = std::function<void(const std::string& message)>;

    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;  // screen pixels
    };

    // Defines window.Tobirune.call(msg) in the page once it has loaded (run it with
    // EvaluateJavaScript after LoadUrl): the one way a page sends the game a message.
    static const char* const BridgeScript;

    virtual ~WebViewService() = default;

    virtual void Initialize(MessageCallback onMessage) = 0;
    // Which pages may talk to the game and stay in the view; none until set.
    virtual void SetTrustPolicy(const WebPageTrust::Policy& policy) = 0;
    virtual void SetMargins(const Margins& margins) = 0;
    virtual void SetVisible(bool visible) = 0;
    // True between SetVisible(true) and SetVisible(false).
    virtual bool isVisible() const = 0;
    // Fails on an address that is not http, https or file, or when nothing can show it.
    virtual base::Status LoadUrl(const std::string& url) = 0;
    virtual void EvaluateJavaScript(const std::string& script) = 0;
    // Once a frame, on the main thread: lets the view do its work and deliver messages.
    virtual void Update() {}
};

// True for the schemes a web view may open: "http://", "https://", "file://".
bool IsWebViewUrl(const std::string& url);

}  // namespace engine
