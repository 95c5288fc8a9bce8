#include "engine/platform/DesktopWebViewService.h"

#include "engine/core/Log.h"
#include "engine/platform/Subprocess.h"

namespace engine {

DesktopWebViewService::DesktopWebViewService(std::string opener) : m_opener(std::move(opener)) {}

void DesktopWebViewService::Initialize(MessageCallback onMessage) {
    m_onMessage = std::move(onMessage);
}

Status DesktopWebViewService::LoadUrl(const std::string& url) {
    if (!IsWebViewUrl(url)) {
        return Error::Make(Error::Code::InvalidArgument, "Web view: refused address " + url);
    }
    // The scheme check above also keeps the address from reading as an option ("-...").
    Status started = Subprocess::Start({m_opener, url});
    if (!started) {
        Log::Warning("Web view: cannot open " + url + ": " + started.error().message);
        return started;
    }
    Log::Info("Web view: opened " + url + " in the browser");
    return Ok();
}

}  // namespace engine
