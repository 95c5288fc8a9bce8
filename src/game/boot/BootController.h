#pragma once

#include "game/system/BaseController.h"

namespace engine {
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The boot scene's controller. For now it makes sure the system scene is there, shows the
// title with the version and fades the screen in; the boot sequence grows here.
class BootController : public BaseController {
public:
    // Configured by the scene builder; borrowed from the same scene.
    engine::ui::Button* m_buttonStart = nullptr;
    engine::ui::Text* m_versionText = nullptr;

    // True once the system scene was there and the title is shown.
    bool isReady() const { return m_ready; }
    int startClickCount() const { return m_startClicks; }

    // Text keys of the greeting the start button opens for now.
    static constexpr const char* StartDialogTitleKey = "Boot-StartDialogTitle";
    static constexpr const char* StartDialogMessageKey = "Boot-StartDialogMessage";

protected:
    void Start() override;

private:
    void OnSystemReady();
    void OnClickStart();

    bool m_ready = false;
    int m_startClicks = 0;
    engine::Subscription m_startSubscription;
};

}  // namespace game
