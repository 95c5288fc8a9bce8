/*
 * Runs one slot of the thumbnail row. A refresh picks the slot's record and blocks taps; the
 * picture arrives later through a subject and makes the slot tappable; a tap passes the record's
 * file name to the controller.
 */
#include "game/album/AlbumThumbnailView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioUtility.h"
#include "game/bundles/ResourceLoader.h"

namespace game {

void AlbumThumbnailView::Start() {
    if (!m_controller) return;
    m_controller->SubscribeShowAndTab(m_subscriptions,
                                      [this](AlbumController::TabType tab) { Refresh(tab); });
    m_subscriptions += m_subjectLoadedThumbnailSprite.Subscribe(
        [this](const engine::ui::Sprite& sprite) { OnLoaded(sprite); });
    m_subscriptions += m_subjectUnloadImage.Subscribe([this](const rx::Unit&) { OnUnload(); });
    if (m_button) m_subscriptions += m_button->onClick.Subscribe([this] { OnClick(); });
}

void AlbumThumbnailView::OnDestroy() { m_subscriptions.Clear(); }

void AlbumThumbnailView::Refresh(AlbumController::TabType tab) {
    // Taps stay blocked until OnLoaded, so a still without a thumbnail cannot be opened.
    if (m_button) m_button->SetInteractable(false);
    m_data = AlbumController::StillOf(tab, m_dispId);
    gameObject().SetActive(m_data != nullptr);
}

void AlbumThumbnailView::OnLoaded(const engine::ui::Sprite& sprite) {
    // A sprite without a texture leaves the slot looking locked and not tappable.
    if (!sprite.texture || !m_image) return;
    m_image->SetSprite(sprite);
    m_image->gameObject().SetActive(true);
    if (m_button) m_button->SetInteractable(true);
}

void AlbumThumbnailView::OnUnload() {
    if (!m_image) return;
    // Kept in a local so that the sprite can be handed to the loader before the image lets go of
    // it.
    engine::ui::Sprite previous = m_image->sprite();
    ResourceLoader::UnloadAsset(previous);
    m_image->SetSprite({});
    m_image->gameObject().SetActive(false);
}

void AlbumThumbnailView::OnClick() {
    if (!m_data) return;
    AudioUtility::PlaySeClick();
    m_controller->SetStill(m_data->stillFileName);
    m_controller->FooterOut();
}

}  // namespace game
