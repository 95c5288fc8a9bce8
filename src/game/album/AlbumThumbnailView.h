#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/album/AlbumController.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

// One thumbnail slot: shown when the tab has a still for its display id, tappable once its
// thumbnail is in (only unlocked stills get one); a tap opens the still at full size.
class AlbumThumbnailView : public engine::Component {
public:
    // Configured fields (borrowed, in this scene).
    AlbumController* m_controller = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::ui::Image* m_image = nullptr;
    int m_dispId = 1;

    int dispId() const { return m_dispId; }
    // The slot's record on the current tab; null when the tab has none.
    const StillData::Data* data() const { return m_data; }

    // A loaded thumbnail for the slot (an empty one is ignored).
    void SetThumbnail(engine::ui::Sprite sprite) { m_subjectLoadedThumbnailSprite.OnNext(sprite); }
    // Releases the slot's thumbnail and hides its image.
    void UnloadImage() { m_subjectUnloadImage.OnNext({}); }

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "AlbumThumbnailView"; }

private:
    void Refresh(AlbumController::TabType tab);
    void OnLoaded(const engine::ui::Sprite& sprite);
    void OnUnload();
    void OnClick();

    const StillData::Data* m_data = nullptr;
    rx::Subject<engine::ui::Sprite> m_subjectLoadedThumbnailSprite;
    rx::Subject<rx::Unit> m_subjectUnloadImage;
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
