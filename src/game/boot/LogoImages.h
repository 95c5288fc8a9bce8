#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {
class Image;
}

namespace game {

class BootController;

// The maker logos before the title, one after the other: each fades in with the scene fade,
// stays, fades out and is followed by a short pause. When the last has gone it tells the boot
// controller. Disabled until the boot's logo event enables it.
class LogoImages : public engine::Component {
public:
    // Settings of the scene.
    BootController* m_controller = nullptr;
    std::vector<engine::ui::Sprite> m_sprites;
    float m_fadeTime = 0.75f;
    float m_dispTime = 2.5f;
    float m_waitTime = 0.25f;

    bool isEnd() const { return m_spriteIndex >= static_cast<int>(m_sprites.size()); }
    // Ends the display at once.
    void End();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine CoDisplay();
    engine::Routine CoFade(bool fadeIn);
    // Tells the controller and hides the logo; once.
    void Finish();

    engine::ui::Image* m_image = nullptr;
    int m_spriteIndex = 0;
    bool m_started = false;
    bool m_ended = false;
};

}  // namespace game
