/*
 * Passes web addresses to an outside program after checking their form. The check comes first, so
 * a refused address is an error even in a headless run, where an accepted one is only logged and
 * reported as success.
 */
#include "engine/platform/DesktopWebViewService.h"

#include "base/Log.h"
#include "engine/platform/Subprocess.h"

namespace engine {

DesktopWebViewService::DesktopWebViewService(std::string opener) : m_opener(std::move(opener)) {}

void DesktopWebViewService::Initialize(MessageCallback onMessage) {
    m_onMessage = std::move(onMessage);
}

base::Status DesktopWebViewService::LoadUrl(const std::string& url) {
    if (!IsWebViewUrl(url)) {
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "Web view: refused address " + url);
    }
    if (m_opener.empty()) {
        base::Log::Info("Web view: not shown in a headless run: " + url);
        return base::Ok();
    }
    // The scheme check above also keeps the address from reading as an option ("-...").
    base::Status started = Subprocess::Start({m_opener, url});
    if (!started) {
        base::Log::Warning("Web view: cannot open " + url + ": " + started.error().message);
        // Returns the start error unchanged, so the caller gets the cause that was logged.
        return started;
    }
    base::Log::Info("Web view: opened " + url + " in the browser");
    return base::Ok();
}

}  // namespace engine
