#include "engine/platform/DesktopShareService.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace engine {

DesktopShareService::DesktopShareService(std::string shareFolder)
    : m_shareFolder(std::move(shareFolder)) {}

Status DesktopShareService::Share(const std::string& text, const std::string& url,
                                  const std::string& imagePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(imagePath, error)) {
        return Error::Make(Error::Code::NotFound, "Share: no picture at " + imagePath);
    }
    fs::create_directories(m_shareFolder, error);
    if (error) {
        return Error::Make(Error::Code::IoError,
                           "Share: cannot make " + m_shareFolder + ": " + error.message());
    }
    const CivilTime now = CivilFromTicks(LocalNowTicks());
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
        return Error::Make(Error::Code::IoError,
                           "Share: cannot copy " + imagePath + ": " + error.message());
    }
    m_lastSharedPath = target.string();
    Log::Info("Share: " + m_lastSharedPath + "\n  text = " + text + "\n  url = " + url);
    return Ok();
}

}  // namespace engine
