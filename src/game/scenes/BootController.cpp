/*
 * Start hooks up the button and has CheckSystemScene call OnSystemReady, which fills in the
 * version, marks the scene ready and requests the fade-in; a press of the button is counted and
 * logged.
 */
#include "game/scenes/BootController.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/app/AppDefine.h"

namespace game {

void BootController::Start() {
    if (m_buttonStart) {
        m_startSubscription = m_buttonStart->onClick.Subscribe([this] { OnClickStart(); });
    }
    CheckSystemScene(SceneId::Boot, [this] { OnSystemReady(); });
}

void BootController::OnSystemReady() {
    if (m_versionText) m_versionText->SetText(AppDefine::AppVersion);
    m_ready = true;
    RequestSceneChangeFadeIn();
}

void BootController::OnClickStart() {
    ++m_startClicks;
    engine::Log::Info("BootController.OnClickStart");
}

}  // namespace game
