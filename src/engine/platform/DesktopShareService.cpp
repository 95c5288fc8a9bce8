#include "engine/platform/DesktopShareService.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/DateTime.h"
#include "base/Log.h"

namespace engine {

DesktopShareService::DesktopShareService(std::string shareFolder)
    : m_shareFolder(std::move(shareFolder)) {}

base::Status DesktopShareService::Share(const std::string& text, const std::string& url,
                                        const std::string& imagePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(imagePath, error)) {
        return base::Error::Make(base::Error::Code::NotFound, "Share: no picture at " + imagePath);
    }
    fs::create_directories(m_shareFolder, error);
    if (error) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "Share: cannot make " + m_shareFolder + ": " + error.message());
    }
    const base::CivilTime now = base::CivilFromTicks(base::LocalNowTicks());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d_%03d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second, now.millisecond);
    const fs::path source(imagePath);
    fs::path target =
        fs::path(m_shareFolder) / (std::string("share_") + stamp + source.extension().string());
    for (int n = 2; fs::exists(target, error); ++n) {
        target = fs::path(m_shareFolder) / (std::string("share_") + stamp + "_" +
                                            std::to_string(n) + source.extension().string());
    }
    fs::copy_file(source, target, error);
    if (error) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "Share: cannot copy " + imagePath + ": " + error.message());
    }
    m_lastSharedPath = target.string();
    base::Log::Info("Share: " + m_lastSharedPath + "\n  text = " + text + "\n  url = " + url);
    return base::Ok();
}

}  // namespace engine
