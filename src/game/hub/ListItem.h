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
    // A name too long for its line is drawn smaller, down to m_nameMinFontSize, so that it
    // stays on one line.
    void SetItemName(const std::string& text);
    void SetExplain(const std::string& text);
    // The text table's "Common-ItemListNum" with the count.
    void SetItemNum(int count);

    // Configured fields (borrowed, on the entry's objects).
    engine::ui::Text* m_itemNameText = nullptr;
    engine::ui::Text* m_explainText = nullptr;
    engine::ui::Text* m_itemNumText = nullptr;
    float m_nameFontSize = 34.0f;
    float m_nameMinFontSize = 22.0f;

    std::string typeName() const override { return "ListItem"; }
};

}  // namespace game
