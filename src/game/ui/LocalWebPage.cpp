#include "game/ui/LocalWebPage.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
    if (name.empty() || relative.is_absolute()) return Refused(name, "not a relative name");
    for (const fs::path& part : relative) {
        if (part == "..") return Refused(name, "climbs out of the data folder");
    }
    const fs::path baseName = relative.filename();
    if (baseName.empty() || baseName == ".") return Refused(name, "has no file name");

    const fs::path source = fs::path(engine::Application::streamingAssetsPath()) / relative;
    std::ifstream in(source, std::ios::binary);
    if (!in) return Failed(name, "cannot read " + source.string());
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return Failed(name, "cannot read " + source.string());

    const fs::path folder = Folder();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failed(name, "cannot make " + folder.string() + ": " + error.message());
    const fs::path target = folder / baseName;
    const fs::path temporary = folder / (baseName.string() + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) return Failed(name, "cannot write " + temporary.string());
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return Failed(name, "cannot write " + target.string());
    }
    return target.string();
}

}  // namespace game
