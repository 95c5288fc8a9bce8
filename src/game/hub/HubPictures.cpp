/*
 * Reads a named picture file from the game's data folder and decodes it into a sprite, giving
 * nothing at the first step that fails. Each call reads and decodes again, so a sprite used often
 * is worth keeping.
 */
#include "game/hub/HubPictures.h"

#include <filesystem>
#include <memory>

#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"
#include "base/Log.h"
#include "engine/render/Texture.h"

namespace game {

std::optional<engine::ui::Sprite> HubPictures::Load(const std::string& name) const {
    if (!m_renderer) return std::nullopt;
    // A folder or name that is an absolute path would replace the parts before it in this join.
    const auto path =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / m_folder / name;
    auto bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        base::Log::Warning("OutGame: no picture " + path.string());
        return std::nullopt;
    }
    auto texture = engine::Texture::Decode(*m_renderer, *bytes);
    if (!texture) {
        base::Log::Warning("OutGame: " + path.string() + " is not a picture");
        return std::nullopt;
    }
    engine::ui::Sprite sprite;
    sprite.texture = std::make_shared<const engine::Texture>(std::move(texture).value());
    return sprite;
}

}  // namespace game
