/*
 * Formats elements as text lines and logs them as one entry under the name of the API's game
 * object.
 */
#include "game/net/api/ElementLog.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/net/BaseAPI.h"

namespace game {

std::string ElementLine(const wire::DbElement& element) {
    return "  " + std::to_string(element.elementId) + " - " + std::to_string(element.count);
}

void LogElements(const BaseAPI& api, const std::string& suffix,
                 const std::vector<wire::DbElement>& elements) {
    std::string text = api.gameObject().name() + " : Success" + suffix;
    // The newline comes before each line, so the text has no trailing one, and an empty list logs
    // the heading alone.
    for (const auto& element : elements) text += "\n" + ElementLine(element);
    base::Log::Info(text);
}

}  // namespace game
