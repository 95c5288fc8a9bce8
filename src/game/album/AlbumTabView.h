#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/album/AlbumController.h"

namespace engine::ui {
class Toggle;
}

namespace game {

// One tab toggle: its value goes to the controller; the value it has when the view starts
// makes no sound.
class AlbumTabView : public engine::Component {
public:
    // Configured fields (borrowed, in this scene).
    AlbumController* m_controller = nullptr;
    engine::ui::Toggle* m_toggle = nullptr;
    AlbumController::TabType m_type = AlbumController::TabType::Common;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "AlbumTabView"; }

private:
    engine::Subscription m_subscription;
};

}  // namespace game
