#pragma once

#include "game/app/BaseController.h"

namespace game {

// The boot scene's controller. For now it makes sure the system scene is there and fades the
// screen in; the boot sequence grows here.
class BootController : public BaseController {
public:
    // True once the system scene was there and the scene has set itself up.
    bool isReady() const { return m_ready; }

protected:
    void Start() override;

private:
    void OnSystemReady();

    bool m_ready = false;
};

}  // namespace game
