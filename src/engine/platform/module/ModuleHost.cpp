#include "engine/platform/module/ModuleHost.h"

#include <mutex>

namespace engine::ModuleHost {
namespace {

const PlatformModuleHost* s_host = nullptr;

class HostLogSink : public base::Log::Sink {
public:
    void Write(base::Log::Level level, std::string_view message) override {
        s_host->log(level, message);
    }
};

}  // namespace

void Attach(const PlatformModuleHost* host) {
    static std::once_flag attached;
    std::call_once(attached, [host] {
        s_host = host;
        static HostLogSink sink;
        // The program's log writes the console and the log file; this copy only forwards.
        base::Log::SetConsoleEnabled(false);
        base::Log::AddSink(&sink);
    });
}

void RequestFrame() {
    if (s_host != nullptr) s_host->requestFrame();
}

}  // namespace engine::ModuleHost
