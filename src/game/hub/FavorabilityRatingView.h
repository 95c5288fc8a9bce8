#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Image;
}

namespace game {

class FavorabilityRatingController;

// The favourability bar: the Human side grows from one end and the Beast side from the other,
// and an arrow marks the balance between them.
class FavorabilityRatingView : public engine::Component {
public:
    static constexpr float BarScaleMin = 0.0f;
    static constexpr float BarScaleMax = 1.0f;
    static constexpr float BarScaleDefault = 0.5f;
    static constexpr float ArrowPosDefault = 0.0f;

    // Configured fields (borrowed, in this scene). The bars scale from their pivot.
    FavorabilityRatingController* m_controller = nullptr;
    engine::ui::Image* m_barHuman = nullptr;
    engine::ui::Image* m_barBeast = nullptr;
    engine::ui::Image* m_barNeutral = nullptr;
    engine::ui::Image* m_arrow = nullptr;
    int m_arrowPosMin = -230;
    int m_arrowPosMax = 230;

    void Start() override;
    std::string typeName() const override { return "FavorabilityRatingView"; }

private:
    void Show(int rating);

    rx::Subscription m_subscription;
};

}  // namespace game
