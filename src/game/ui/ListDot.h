#pragma once

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

namespace game {

// One page dot of a paged list: the on picture for the page shown, the off picture otherwise.
// Without pictures the dot is a block of the on or off colour.
class ListDot : public engine::Component {
public:
    void SetActive(bool on);
    bool isOn() const { return m_on; }

    // Configured fields. The image is borrowed; the one on this object when unset.
    engine::ui::Image* m_image = nullptr;
    engine::ui::Sprite m_offSprite;
    engine::ui::Sprite m_onSprite;
    engine::Color m_offColor = engine::Color::White().WithAlpha(0.45f);
    engine::Color m_onColor = engine::Color::White();

    std::string typeName() const override { return "ListDot"; }

private:
    bool m_on = false;
};

}  // namespace game
