/*
 * Opens a shared picture in another program, through the portal when that is enabled and otherwise
 * with the opener. Share checks the file before trying either. A portal failure is logged and not
 * returned, because the opener may still succeed; only the opener's failure to start ends the
 * attempt with an error.
 */
#include "engine/platform/DesktopShareService.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "engine/platform/Subprocess.h"

namespace engine {

DesktopShareService::DesktopShareService(std::string opener, Portal portal,
                                         PlatformModuleLoader& loader)
    : m_opener(std::move(opener)), m_portal(portal), m_loader(loader) {}

base::Status DesktopShareService::OpenThroughPortal(const std::string& imagePath) {
    auto module = m_loader.Open(PlatformModuleLoader::Module::Portal);
    if (!module) return module.error();
    // A module can load and still leave this entry null, so it is tested before the call.
    if ((*module)->openFileThroughPortal == nullptr) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "the portal module cannot open files");
    }
    return (*module)->openFileThroughPortal(imagePath);
}

base::Status DesktopShareService::Share(const std::string& text, const std::string& url,
                                        const std::string& imagePath) {
    std::error_code error;
    // The error_code overload keeps a failed lookup from throwing. A folder at this path is
    // refused too, since only a regular file passes.
    if (imagePath.empty() || !std::filesystem::is_regular_file(imagePath, error)) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "Share: no picture at \"" + imagePath + "\"");
    }
    base::Log::Info("Share: " + imagePath + "\n  text = " + text + "\n  url = " + url);
    if (m_portal == Portal::Use) {
        auto opened = OpenThroughPortal(imagePath);
        if (opened) return opened;
        base::Log::Info("Share: no desktop portal (" + opened.error().message + "); using " +
                        m_opener);
    }
    // The path is an element of its own in the argument list, so spaces in it do not split it.
    auto started = Subprocess::Start({m_opener, imagePath});
    if (!started) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "Share: " + started.error().message);
    }
    return base::Ok();
}

}  // namespace engine
