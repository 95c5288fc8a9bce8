#pragma once

#include "engine/core/Event.h"
#include "game/ui/CarouselListView.h"

namespace engine {
class GameObject;
}

namespace game {

class ShopController;

// The shop page's list: the three panels follow the shop's `disp` and `page`, and their buy
// buttons are re-evaluated after every closed purchase dialog (installed as the shop's
// buyCallBack).
class ShopListView : public CarouselListView {
public:
    // Hidden: every entry goes. Shown: the shop's page is taken and the panels fill again.
    void SetDisp(bool disp);
    // After a purchase without the server: the shop's buyItem goes back to 0.
    void UpdateList(int id);
    void UpdateListBuyButton();

    // Configured (borrowed, in this scene).
    ShopController* m_controller = nullptr;
    // Shown instead of the list while the shop has nothing to list; may be null.
    engine::GameObject* m_empty = nullptr;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "ShopListView"; }

private:
    engine::Subscription m_disp;
    engine::Subscription m_page;
    engine::Subscription m_buyItem;
};

}  // namespace game
