/*
 * Loads a sprite by key and puts it on the image, with a generation number that tells the latest
 * request from older ones. Show records the key and starts the load at once if the hub's content
 * is ready; otherwise Update starts it later.
 */
#include "game/hub/AssetImage.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/bundles/ResourceLoader.h"
#include "game/hub/HubContent.h"

namespace game {

engine::ui::Image* AssetImage::Target() {
    if (!m_image) m_image = gameObject().GetComponent<engine::ui::Image>();
    return m_image;
}

void AssetImage::Show(const std::string& key) {
    // Repeating the wanted key starts no second load.
    if (key.empty() || key == m_wanted) return;
    m_wanted = key;
    ++m_generation;
    m_pending = true;
    if (HubContent::isReady()) StartLoad();
}

void AssetImage::Update() {
    if (m_pending && HubContent::isReady()) StartLoad();
}

void AssetImage::StartLoad() {
    m_pending = false;
    const std::string key = m_wanted;
    const std::uint64_t generation = m_generation;
    std::function<void(engine::ui::Sprite)> onLoaded = [this, key,
                                                        generation](engine::ui::Sprite sprite) {
        // If the first request took generation 1 and a second raised it to 2, the first arrival
        // compares 1 with 2 and leaves the image alone.
        if (generation != m_generation) return;
        if (engine::ui::Image* image = Target()) {
            image->SetSprite(std::move(sprite));
            // White keeps the picture's own colours.
            const float alpha = m_keepAlpha ? image->color().a : 1.0f;
            image->SetColor(engine::Color::White().WithAlpha(alpha));
        }
        m_shown = key;
    };
    StartRoutine(ResourceLoader::LoadAssetAsync<engine::ui::Sprite>(key, std::move(onLoaded), {},
                                                                     true));
}

void AssetImage::Clear() {
    // Makes loads still under way stale, so none refills the image.
    ++m_generation;
    m_pending = false;
    m_wanted.clear();
    m_shown.clear();
    if (engine::ui::Image* image = Target()) image->SetSprite({});
}

}  // namespace game
