#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Image;
}

namespace game {

class CharacterImageController;

// Shows the controller's picture; the image is enabled exactly while there is one.
class CharacterImageView : public engine::Component {
public:
    CharacterImageController* m_controller = nullptr;
    engine::ui::Image* m_image = nullptr;

    void Start() override;
    std::string typeName() const override { return "CharacterImageView"; }

private:
    rx::Subscription m_subscription;
};

}  // namespace game
