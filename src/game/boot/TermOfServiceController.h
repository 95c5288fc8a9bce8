#pragma once

#include "engine/core/Component.h"

namespace game {

class BootController;
class DialogTermOfService;

// Shows the terms of service before registration and passes the player's answer to the boot.
class TermOfServiceController : public engine::Component {
public:
    // Settings of the scene; borrowed from it.
    BootController* m_controller = nullptr;
    DialogTermOfService* m_dialog = nullptr;

    void OpenDialog();

    void Start() override;
};

}  // namespace game
