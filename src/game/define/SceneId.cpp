/*
 * Maps scene ids to names and back through one table indexed by the id's value, so its order must
 * follow the enum.
 */
#include "game/define/SceneId.h"

#include <array>

namespace game {
namespace {
constexpr std::array<std::string_view, static_cast<size_t>(SceneId::Num)> Names = {
    "System", "Boot", "OutGame", "InGame", "PhotoShoot", "Prologue", "AssetBundleDownload"};
}  // namespace

std::string_view SceneName(SceneId sceneId) {
    // A negative id becomes a huge index and so also yields the empty name.
    const auto index = static_cast<size_t>(sceneId);
    return index < Names.size() ? Names[index] : std::string_view();
}

std::optional<SceneId> SceneIdFromName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<SceneId>(i);
    }
    return std::nullopt;
}

}  // namespace game
