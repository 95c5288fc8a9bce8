#pragma once

#include "game/ui/CarouselButtonView.h"
#include "rx/Observable.h"

namespace game {

class ItemController;

// A scroll button of the item page: shown towards a page of owned items that exists; a click
// moves the controller's page by one.
class ItemButtonView : public CarouselButtonView {
public:
    void SetDisp(bool disp);
    void SetPage(int page);

    ItemController* m_controller = nullptr;  // configured, borrowed

    void Start() override;
    std::string typeName() const override { return "ItemButtonView"; }

private:
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
