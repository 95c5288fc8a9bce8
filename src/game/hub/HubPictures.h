#pragma once

#include <optional>
#include <string>

#include "engine/ui/Sprite.h"

namespace engine {
class Renderer;
}

namespace game {

// The hub's own interface pictures (icons, buttons, tutorial cards), shipped inside the game
// under pictures/Hub/ in the read-only data folder. Without a renderer, or when a file is
// missing (logged), there is no picture and the scene draws its colour block instead.
class HubPictures {
public:
    static constexpr const char* Folder = "pictures/Hub/";

    // `folder` is relative to the read-only data folder, with a trailing slash (another scene's
    // own pictures, "pictures/Photo/").
    explicit HubPictures(engine::Renderer* renderer, std::string folder = Folder)
        : m_renderer(renderer), m_folder(std::move(folder)) {}

    // The picture of `name` ("Progress_Full.png"), or nothing.
    std::optional<engine::ui::Sprite> Load(const std::string& name) const;
    // The same, or an empty sprite.
    engine::ui::Sprite Get(const std::string& name) const { return Load(name).value_or(engine::ui::Sprite{}); }

private:
    engine::Renderer* m_renderer;
    std::string m_folder;
};

}  // namespace game
