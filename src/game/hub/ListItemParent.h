#pragma once

#include <functional>
#include <string>

#include "game/ui/CarouselPanel.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemController;
class ListItem;

// One panel of the item page's carousel: up to six owned items of its page.
class ListItemParent : public CarouselPanel {
public:
    // "ListItem{0}", the name of an entry object, {0} = item id.
    static constexpr const char* ListItemName = "ListItem{0}";
    static std::string EntryName(int itemId);
    // True while a panel of the item page fills itself.
    static inline bool m_bRunningCreateIcon = false;

    // Makes an empty entry under `parent` (the scene's template).
    using EntryTemplate = std::function<ListItem*(engine::GameObject& parent)>;

    // After a use: the entry of `id` shows its new count, or goes when none is left (the
    // others stay where they are until the page is rebuilt).
    void UpdateList(int id);

    // Given by the list view.
    ItemController* m_controller = nullptr;
    EntryTemplate m_template;

    std::string typeName() const override { return "ListItemParent"; }

protected:
    bool& runningFlag() override { return m_bRunningCreateIcon; }
    int SourceCount() const override;
    CarouselEntry* CreateEntry(int index) override;
    void FinishEntry(CarouselEntry& entry, int index) override;
};

}  // namespace game
