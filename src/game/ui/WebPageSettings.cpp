#include "game/ui/WebPageSettings.h"

#include <fstream>
#include <sstream>

#include "base/Json.h"
#include "base/JsonReader.h"

namespace game {

base::Result<WebPageSettings> WebPageSettings::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "Web page settings " + path + ": cannot open file");
    }
    std::stringstream text;
    text << file.rdbuf();
    base::Result<base::Json> parsed = base::ParseJson(text.str(), path);
    if (!parsed) return parsed.error();
    WebPageSettings settings;
    base::JsonReader fields(*parsed, "Web page settings " + path);
    fields.Read("supportUrl", settings.supportUrl);
    fields.Read("termsUrl", settings.termsUrl);
    fields.Read("trustedOrigins", settings.trustedOrigins);
    if (auto status = fields.status(); !status) return status.error();
    return settings;
}

}  // namespace game
