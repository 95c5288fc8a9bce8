/*
 * Gets the system scene in place before a content scene carries on, and passes fade requests to
 * the shared fade. A continuation either runs at once or waits in m_actionOnCompleted until the
 * load calls back.
 */
#include "game/system/BaseController.h"

#include "game/save/UserDataManager.h"
#include "game/system/Fade.h"
#include "game/system/SceneController.h"

namespace game {

void BaseController::CheckSystemScene(SceneId sceneId, std::function<void()> onCompleted) {
    SceneController& scenes = SceneController::instance();
    if (scenes.IsExist(SceneId::System)) {
        if (onCompleted) onCompleted();
        return;
    }
    // Stored before the load is requested, so the callback finds it however soon it comes.
    m_actionOnCompleted = std::move(onCompleted);
    scenes.LoadSystem(
        sceneId, [this](engine::AsyncOperation& operation) { OnLoadEndSystemScene(operation); });
}

void BaseController::OnLoadEndSystemScene(engine::AsyncOperation& /*operation*/) {
    if (UserDataManager* save = UserDataManager::instance()) save->ReferAudioSetting();
    // Emptied before the call, so the action can store a new continuation without it being wiped
    // afterwards.
    if (auto action = std::move(m_actionOnCompleted)) {
        m_actionOnCompleted = nullptr;
        action();
    }
}

void BaseController::RequestSceneChangeFadeIn() {
    if (Fade* fade = Fade::instance()) fade->Request(Fade::Type::FadeIn, SceneChangeFadeTime);
}

void BaseController::RequestSceneChangeFadeOut() {
    if (Fade* fade = Fade::instance()) fade->Request(Fade::Type::FadeOut, SceneChangeFadeTime);
}

}  // namespace game
