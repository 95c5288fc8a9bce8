#include "engine/net/ClientSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"

namespace engine {
namespace {

Error Bad(const std::string& path, const std::string& why) {
    return Error::Make(Error::Code::BadData, "Client settings " + path + ": " + why);
}

}  // namespace

Result<ClientSettings> ClientSettings::Load(const std::string& path,
                                            const std::string& baseFolder) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Error::Make(Error::Code::NotFound, "Client settings " + path + ": cannot open file");
    }
    std::stringstream text;
    text << file.rdbuf();
    Result<Json> parsed = ParseJson(text.str(), path);
    if (!parsed) return parsed.error();
    const Json& json = *parsed;
    if (!json.is_object()) return Bad(path, "not a JSON object");

    ClientSettings settings;
    if (json.contains("serverOrigin")) {
        std::optional<std::string> origin = JsonString(json, "serverOrigin");
        if (!origin) return Bad(path, "\"serverOrigin\" is not a string");
        while (!origin->empty() && origin->back() == '/') origin->pop_back();
        if (!origin->starts_with("https://") || origin->size() == std::string("https://").size()) {
            return Bad(path, "\"serverOrigin\" must be an https origin, got \"" + *origin + "\"");
        }
        settings.serverOrigin = *origin;
    }
    if (json.contains("caFile")) {
        std::optional<std::string> caFile = JsonString(json, "caFile");
        if (!caFile) return Bad(path, "\"caFile\" is not a string");
        if (!caFile->empty()) {
            std::filesystem::path caPath(*caFile);
            if (caPath.is_relative()) caPath = std::filesystem::path(baseFolder) / caPath;
            settings.caFile = caPath.lexically_normal().string();
        }
    }
    return settings;
}

}  // namespace engine
