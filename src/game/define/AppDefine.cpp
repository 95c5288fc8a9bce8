/*
 * Supplies the share folder and link, the link being one setting for the whole process.
 */
#include "game/define/AppDefine.h"

#include <utility>

#include "engine/core/Application.h"

namespace game {
namespace {
// Built on first use, so it needs no start-up order.
std::string& ShareUrlSetting() {
    static std::string url = AppDefine::DefaultShareUrl;
    return url;
}
}  // namespace

std::string AppDefine::ShareFilePath() { return engine::Application::temporaryCachePath(); }

const std::string& AppDefine::ShareUrl() { return ShareUrlSetting(); }

void AppDefine::SetShareUrl(std::string url) { ShareUrlSetting() = std::move(url); }

}  // namespace game
