#pragma once

#include <string>

#include "engine/platform/PlatformModuleLoader.h"
#include "engine/platform/ShareService.h"

namespace engine {

// The desktop has no share sheet: the picture is opened with the desktop's own program for
// it, through the desktop portal's OpenURI (handed over as an open file, so sandboxed apps can
// read it; the portal device module speaks to it) or, where no portal runs, with xdg-open. The text
// and link are logged beside it.
class DesktopShareService : public ShareService {
public:
    enum class Portal { Use, Skip, Num };

    // `opener` is the fallback program (a test names its own). The loader must outlive the
    // service.
    explicit DesktopShareService(std::string opener = "xdg-open", Portal portal = Portal::Use,
                                 PlatformModuleLoader& loader = PlatformModuleLoader::Default());

    // Fails when there is no picture at imagePath (its copy was not written), or neither the
    // portal nor the opener took it.
    base::Status Share(const std::string& text, const std::string& url,
                       const std::string& imagePath) override;

private:
    base::Status OpenThroughPortal(const std::string& imagePath);

    std::string m_opener;
    Portal m_portal;
    PlatformModuleLoader& m_loader;
};

}  // namespace engine
