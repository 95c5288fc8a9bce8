#pragma once

#include <functional>
#include <string>

#include "game/ui/CarouselPanel.h"

namespace engine {
class GameObject;
}

namespace game {

class ShopController;
class ShopItem;

// One of the shop list's three panels: up to six product sets of the page its position shows,
// entries named "ShopItem" + (list index + 1), each with its buy button set by the shop's rules.
class ShopItemParent : public CarouselPanel {
public:
    // Makes one entry object under `parent`, named `name`, and answers its ShopItem.
    using ItemTemplate = std::function<ShopItem*(engine::GameObject& parent, const std::string& name)>;

    // Shared by the three panels: one fills (and loads icons) at a time.
    static inline bool IsRunningCreateIcon = false;

    // The shop changes no entry after a purchase; the buttons are re-evaluated instead.
    void UpdateList(int id);
    // Every entry's buy button by the shop's rules as they stand now; an entry whose set is no
    // longer listed is disabled.
    void UpdateBuyButton();

    // Configured fields (borrowed, in this scene).
    ShopController* m_controller = nullptr;
    ItemTemplate m_itemTemplate;

    std::string typeName() const override { return "ShopItemParent"; }

protected:
    bool& runningFlag() override { return IsRunningCreateIcon; }
    int SourceCount() const override;
    CarouselEntry* CreateEntry(int index) override;
    void FinishEntry(CarouselEntry& entry, int index) override;
};

}  // namespace game
