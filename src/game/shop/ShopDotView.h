#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class ListDotView;
class ShopController;

// The shop page's page dots: one per page of the shop's rows, made again whenever the page
// opens (the rows may have changed), the shown page's dot lit.
class ShopDotView : public engine::Component {
public:
    // Configured (borrowed, in this scene).
    ShopController* m_controller = nullptr;
    ListDotView* m_dots = nullptr;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "ShopDotView"; }

private:
    engine::Subscription m_disp;
    engine::Subscription m_page;
};

}  // namespace game
