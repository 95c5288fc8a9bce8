#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "game/tables/CharacterImage.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

// One icon of the picture picker: the picture's icon, or a lock when its stamp is not
// unlocked yet (then it cannot be pressed).
class CharaSelectItem : public engine::Component {
public:
    using CharaSelectEvent = std::function<void(const CharacterImage::Data* data)>;

    // Configured fields (borrowed, on the icon's objects).
    engine::ui::Image* m_icon = nullptr;
    engine::ui::Image* m_lockIcon = nullptr;
    engine::ui::Button* m_button = nullptr;
    // The picture's row; null when the id is not in the table.
    const CharacterImage::Data* data = nullptr;

    const engine::ui::Sprite& sprite() const { return m_sprite; }
    // The icon shows the picture; it is hidden while there is none.
    void SetSprite(engine::ui::Sprite sprite);
    void SetLock(bool isLock);
    bool isLocked() const { return m_locked; }
    // Adds a press handler that receives this icon's row.
    void SetOnClick(CharaSelectEvent handler);

    std::string typeName() const override { return "CharaSelectItem"; }

private:
    engine::ui::Sprite m_sprite;
    bool m_locked = false;
};

}  // namespace game
