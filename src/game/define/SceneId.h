#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The scenes of the application. Each scene's name is exactly its member's name; `Num` also
// stands for "no scene requested".
enum class SceneId : std::int32_t {
    System = 0,
    Boot = 1,
    OutGame = 2,
    InGame = 3,
    PhotoShoot = 4,
    Prologue = 5,
    AssetBundleDownload = 6,
    Num = 7,
};

// "System", "Boot", …; empty for Num.
std::string_view SceneName(SceneId sceneId);
// The scene of that exact name; nothing for any other text.
std::optional<SceneId> SceneIdFromName(std::string_view name);

}  // namespace game
