#pragma once

#include "engine/core/Component.h"
#include "game/album/AlbumController.h"

namespace engine::ui {
class Text;
}

namespace game {

// A still's caption: the text of the tab's still with the view's display id, empty while that
// still is locked or the tab has none.
class AlbumTextView : public engine::Component {
public:
    // Configured fields (borrowed, in this scene).
    AlbumController* m_controller = nullptr;
    engine::ui::Text* m_text = nullptr;
    int m_dispId = 1;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "AlbumTextView"; }

private:
    void Refresh(AlbumController::TabType tab);

    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
