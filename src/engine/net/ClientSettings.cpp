/*
 * Reads client settings from a JSON file and checks them before anyone uses them. Both keys are
 * optional and keep their defaults when absent, while a value of the wrong type fails the whole
 * load.
 */
#include "engine/net/ClientSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Json.h"
#include "base/JsonReader.h"

namespace engine {
namespace {

base::Error Bad(const std::string& path, const std::string& why) {
    return base::Error::Make(base::Error::Code::BadData, "Client settings " + path + ": " + why);
}

}  // namespace

base::Result<ClientSettings> ClientSettings::Load(const std::string& path,
                                                  const std::string& baseFolder) {
    // Returns NotFound when the file cannot be opened, the parser's own error for malformed JSON,
    // and BadData for content that breaks a rule.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "Client settings " + path + ": cannot open file");
    }
    std::stringstream text;
    text << file.rdbuf();
    base::Result<base::Json> parsed = base::ParseJson(text.str(), path);
    if (!parsed) return parsed.error();
    const base::Json& json = *parsed;
    if (!json.is_object()) return Bad(path, "not a JSON object");

    ClientSettings settings;
    if (json.contains("serverOrigin")) {
        std::optional<std::string> origin =
            base::JsonReader::Find<std::string>(json, "serverOrigin");
        if (!origin) return Bad(path, "\"serverOrigin\" is not a string");
        while (!origin->empty() && origin->back() == '/') origin->pop_back();
        if (!origin->starts_with("https://") || origin->size() == std::string("https://").size()) {
            return Bad(path, "\"serverOrigin\" must be an https origin, got \"" + *origin + "\"");
        }
        settings.serverOrigin = *origin;
    }
    if (json.contains("caFile")) {
        std::optional<std::string> caFile = base::JsonReader::Find<std::string>(json, "caFile");
        if (!caFile) return Bad(path, "\"caFile\" is not a string");
        if (!caFile->empty()) {
            std::filesystem::path caPath(*caFile);
            // A relative path starts from baseFolder, not from the working directory:
            // certs/../ca.pem under /app becomes /app/ca.pem. Normalising works on the text alone,
            // so a missing file goes unnoticed here.
            if (caPath.is_relative()) caPath = std::filesystem::path(baseFolder) / caPath;
            settings.caFile = caPath.lexically_normal().string();
        }
    }
    return settings;
}

}  // namespace engine
