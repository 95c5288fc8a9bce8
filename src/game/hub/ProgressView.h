#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/ui/Sprite.h"
#include "rx/Observable.h"

namespace engine::ui {
class Image;
}

namespace game {

class ProgressController;

// Ten icons, each standing for two chapters: full, half or empty by the story position.
class ProgressView : public engine::Component {
public:
    static constexpr int StoryNumPerIcon = 2;
    static constexpr int IconNum = 10;
    enum class IconState { Empty = 0, Half = 1, Full = 2, Num };

    // Which picture icon `index` (0..9) shows at progress `progress`.
    static IconState IconStateOf(int progress, int index);

    // Configured fields (borrowed, in this scene).
    ProgressController* m_controller = nullptr;
    // Indexed by IconState.
    std::array<engine::ui::Sprite, 3> m_progressSprites;
    // The icon's colour per IconState; with no picture it shows as a block of that colour.
    std::array<engine::Color, 3> m_stateColors{engine::Color::White(), engine::Color::White(),
                                               engine::Color::White()};
    std::array<engine::ui::Image*, IconNum> m_icons{};

    void Start() override;
    std::string typeName() const override { return "ProgressView"; }

private:
    void Show(int progress);

    rx::Subscription m_subscription;
};

}  // namespace game
