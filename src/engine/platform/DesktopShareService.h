#pragma once

#include <string>

#include "engine/platform/ShareService.h"

namespace engine {

// The desktop has no share sheet: the picture is copied into a share folder (made when
// missing) under a name with the date and time, and the text and link are logged beside it.
class DesktopShareService : public ShareService {
public:
    explicit DesktopShareService(std::string shareFolder);

    base::Status Share(const std::string& text, const std::string& url,
                       const std::string& imagePath) override;

    const std::string& shareFolder() const { return m_shareFolder; }
    // Where the last successful Share() put the picture.
    const std::string& lastSharedPath() const { return m_lastSharedPath; }

private:
    std::string m_shareFolder;
    std::string m_lastSharedPath;
};

}  // namespace engine
