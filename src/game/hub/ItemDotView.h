#pragma once

#include "game/ui/ListDotView.h"
#include "rx/Observable.h"

namespace game {

class ItemController;

// The item page's dots: one per page of owned items, rebuilt when the page is shown.
class ItemDotView : public ListDotView {
public:
    void SetDisp(bool disp);

    ItemController* m_controller = nullptr;  // configured, borrowed

    void Start() override;
    std::string typeName() const override { return "ItemDotView"; }

private:
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
