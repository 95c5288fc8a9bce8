#pragma once

#include "game/ui/CarouselListView.h"
#include "rx/Observable.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemController;

// The item page's carousel, following the item controller: shown and rebuilt with the page,
// slid with its page number, and updated after each use.
class ItemListView : public CarouselListView {
public:
    // After a use of item `id`: every panel updates that entry; then the controller's use is
    // reset to 0.
    void UpdateList(int id);

    // Configured (borrowed, in this scene); the panels get it when the view starts.
    ItemController* m_controller = nullptr;
    // Shown instead of the list while no item is owned; may be unset.
    engine::GameObject* m_emptyNotice = nullptr;

    void Start() override;
    std::string typeName() const override { return "ItemListView"; }

private:
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
