#pragma once

#include <string>

#include "game/ui/CarouselEntry.h"

namespace engine::ui {
class Text;
}

namespace game {

// One owned item on the item page: icon, name, description, the count held and the use button.
class ListItem : public CarouselEntry {
public:
    void SetItemName(const std::string& text);
    void SetExplain(const std::string& text);
    // The text table's "Common-ItemListNum" with the count.
    void SetItemNum(int count);

    // Configured fields (borrowed, on the entry's objects).
    engine::ui::Text* m_itemNameText = nullptr;
    engine::ui::Text* m_explainText = nullptr;
    engine::ui::Text* m_itemNumText = nullptr;

    std::string typeName() const override { return "ListItem"; }
};

}  // namespace game
