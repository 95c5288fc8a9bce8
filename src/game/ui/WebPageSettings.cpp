/*
 * Loads the page settings from a JSON file in three steps: read the bytes, parse them, pick out
 * the fields. The first step that fails ends the load with its error, so no half-filled settings
 * are returned.
 */
#include "game/ui/WebPageSettings.h"

#include <string_view>

#include "base/Json.h"
#include "base/JsonReader.h"
#include "engine/assets/FileBytes.h"

namespace game {

base::Result<WebPageSettings> WebPageSettings::Load(const std::string& path) {
    base::Result<engine::Bytes> bytes = engine::ReadFileBytes(path);
    if (!bytes) return bytes.error();
    // The view borrows the buffer, so bytes must stay alive until the parse is done.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    base::Result<base::Json> parsed = base::ParseJson(text, path);
    if (!parsed) return parsed.error();
    WebPageSettings settings;
    base::JsonReader fields(*parsed, "Web page settings " + path);
    fields.Read("supportUrl", settings.supportUrl);
    fields.Read("termsUrl", settings.termsUrl);
    fields.Read("trustedOrigins", settings.trustedOrigins);
    // The reads above return no result that is checked; a wrong type shows up only in this status.
    if (auto status = fields.status(); !status) return status.error();
    return settings;
}

}  // namespace game
