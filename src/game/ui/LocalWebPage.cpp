/*
 * Copies a shipped page into the folder pages are shown from. The name is checked before any file
 * is touched. A bad name gives InvalidArgument, a failed read or write IoError.
 */
#include "game/ui/LocalWebPage.h"

#include <filesystem>

#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"

namespace game {
namespace {

namespace fs = std::filesystem;

base::Error Refused(const std::string& name, const std::string& why) {
    return base::Error::Make(base::Error::Code::InvalidArgument,
                             "Local page \"" + name + "\": " + why);
}

base::Error Failed(const std::string& name, const std::string& why) {
    return base::Error::Make(base::Error::Code::IoError, "Local page \"" + name + "\": " + why);
}

}  // namespace

std::string LocalWebPage::Folder() {
    return (fs::path(engine::Application::persistentDataPath()) / FolderName).string();
}

base::Result<std::string> LocalWebPage::Copy(const std::string& name) {
    const fs::path relative(name);
    // Joining an absolute path with "/" would drop the data folder on its left.
    if (name.empty() || relative.is_absolute()) return Refused(name, "not a relative name");
    // Compares whole parts, so "a..b.html" passes while "web/../a.html" is refused.
    for (const fs::path& part : relative) {
        if (part == "..") return Refused(name, "climbs out of the data folder");
    }
    const fs::path baseName = relative.filename();
    // A trailing slash, as in "web/", leaves the filename empty.
    if (baseName.empty() || baseName == ".") return Refused(name, "has no file name");

    const fs::path source = fs::path(engine::Application::streamingAssetsPath()) / relative;
    base::Result<engine::Bytes> page = engine::ReadFileBytes(source);
    if (!page) return Failed(name, page.error().message);
    // Subfolders are dropped, so "a/Help.html" and "b/Help.html" share one target.
    const fs::path target = fs::path(Folder()) / baseName;
    if (auto written = engine::WriteFileAtomically(target, *page); !written) {
        return Failed(name, written.error().message);
    }
    return target.string();
}

}  // namespace game
