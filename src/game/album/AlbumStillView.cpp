/*
 * Shows the picture for the controller's still key and closes it on a tap. A key change runs Show,
 * which first returns the view to its closed state through Release and then starts an asynchronous
 * load. A tap only empties the key; the closing itself comes back through the same subscription.
 */
#include "game/album/AlbumStillView.h"

#include <functional>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/audio/AudioUtility.h"
#include "game/bundles/ResourceLoader.h"

namespace game {

void AlbumStillView::Start() {
    Release();
    if (!m_controller) return;
    // Delivers the current key at once, so a still already set is shown from the start.
    m_subscriptions += m_controller->OnChangeStillAsObservable().Subscribe(
        [this](const std::string& key) { Show(key); });
    if (m_button) m_subscriptions += m_button->onClick.Subscribe([this] { OnClick(); });
}

void AlbumStillView::OnDestroy() { m_subscriptions.Clear(); }

void AlbumStillView::Release() {
    // Makes callbacks of earlier loads stale: if key A was requested at generation 3 and B raises
    // it to 4, A's callback still holds 3 and is ignored.
    ++m_generation;
    if (m_loading) StopRoutine(m_loading);
    m_loading = 0;
    if (m_image) {
        std::shared_ptr<const engine::Texture> previous = m_image->texture();
        ResourceLoader::UnloadAsset(previous);
        m_image->SetTexture(nullptr);
        m_image->SetEnabled(false);
    }
    if (m_button) m_button->SetInteractable(false);
}

void AlbumStillView::Show(const std::string& key) {
    Release();
    if (key.empty() || !m_image) return;
    const std::uint64_t generation = m_generation;
    std::function<void(std::shared_ptr<const engine::Texture>)> onLoaded =
        [this, generation](std::shared_ptr<const engine::Texture> texture) {
            if (generation != m_generation || !texture) return;
            m_image->SetTexture(std::move(texture));
            m_image->SetEnabled(true);
            if (m_button) m_button->SetInteractable(true);
        };
    m_loading = StartRoutine(ResourceLoader::LoadAssetAsync<std::shared_ptr<const engine::Texture>>(
        key, onLoaded, {}, true));
}

void AlbumStillView::OnClick() {
    AudioUtility::PlaySeClick();
    m_controller->SetStill({});
    m_controller->FooterIn();
}

}  // namespace game
