#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace novel {
class AssetFileManager;
}

namespace novel::ui {

// The scenario's pictures (backgrounds, characters, picture choices) by asset path, decoded
// once and kept for the scene. With a renderer each picture becomes a texture of that renderer;
// without one (the program draws with a renderer the scene cannot reach) the views paint the
// picture's average colour instead, so layout and fades still show. Borrows the asset files and
// the renderer; both must outlive the cache.
class PictureCache {
public:
    struct Picture {
        std::shared_ptr<const engine::Texture> texture;  // null without a renderer
        // Alpha-weighted mean colour; worked out only for a picture painted as a stand-in.
        engine::Color average;
        engine::Vector2 pixelSize;
        // Mean colours of horizontal bands, top first (up to ProfileBands); empty for a
        // stand-in picture. Lets a picture without a texture keep its light and dark.
        std::vector<engine::Color> profile;
        // Under PlaceholderPixels on a side: a stand-in picture, drawn as a rounded card.
        bool isPlaceholder() const {
            return pixelSize.x < PlaceholderPixels || pixelSize.y < PlaceholderPixels;
        }
    };

    static constexpr float PlaceholderPixels = 8.0f;
    static constexpr int ProfileBands = 32;

    PictureCache(AssetFileManager& assets, engine::Renderer* renderer);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // Null for an empty path and for a file that is missing or not a picture (logged once).
    const Picture* Find(const std::string& path);
    bool hasRenderer() const { return m_renderer != nullptr; }

private:
    AssetFileManager& m_assets;
    engine::Renderer* m_renderer;
    std::map<std::string, std::unique_ptr<Picture>> m_pictures;
};

}  // namespace novel::ui
