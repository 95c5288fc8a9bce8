#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SystemLanguage.h"
#include "engine/ui/Sprite.h"
#include "game/External/ILocalizable.h"

namespace engine::ui {
class Image;
}

namespace External {

// A picture label: shows the sprite of the first setting whose language is announced; with no
// match the picture stays as it is. Switches itself off without an image on its object.
class SpriteLocalizer : public engine::Component, public ILocalizable {
public:
    struct Setting {
        engine::SystemLanguage language = engine::SystemLanguage::Unknown;
        engine::ui::Sprite sprite;
    };

    void OnChangeLanguage(engine::SystemLanguage language) override;
    void Awake() override;
    std::string typeName() const override { return "SpriteLocalizer"; }

    std::vector<Setting> m_settings;
    engine::ui::Image* m_target = nullptr;
};

}  // namespace External
