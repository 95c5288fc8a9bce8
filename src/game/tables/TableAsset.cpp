/*
 * Builds the path of a table file and reads the file into a string. A file that cannot be opened
 * comes back as a NotFound error, which the caller logs.
 */
#include "game/tables/TableAsset.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"

namespace game {

base::Result<std::string> ReadTableText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return base::Error::Make(base::Error::Code::NotFound, path + ": " + std::strerror(errno));
    }
    std::ostringstream text;
    // An empty file inserts nothing, so the result is an empty string and the parser is left to
    // reject it.
    text << file.rdbuf();
    if (file.bad()) {
        return base::Error::Make(base::Error::Code::IoError, path + ": read failed");
    }
    return text.str();
}

std::string TablePath(const std::string& fileName) {
    return engine::Application::streamingAssetsPath() + "/tables/" + fileName;
}

}  // namespace game
