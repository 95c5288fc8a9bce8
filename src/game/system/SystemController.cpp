/*
 * Starts the application and runs scene switches as routines. Start-up sets landscape, waits for
 * an answer on storage permission and then loads Boot, unless a content scene has already made a
 * request. Each Goto method hands its optional unload routine to CoLoadScene, which finishes it
 * before SceneController loads the next scene.
 */
#include "game/system/SystemController.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/system/Fade.h"
#include "game/system/RuntimePermissionHelper.h"
#include "game/system/SceneController.h"
#include "game/system/ScreenManager.h"

namespace game {
namespace {

// True while the permission is unanswered. A grant makes it false, and so does a refusal after
// which the OS advises a rationale, so either one ends the wait in CoInitialize.
bool NeitherGrantedNorRationale(const char* permission) {
    return !RuntimePermissionHelper::HasPermission(permission) &&
           !RuntimePermissionHelper::ShouldShowRequestPermissionRationale(permission);
}

}  // namespace

void SystemController::Initialize() {
    if (m_debugUiCanvas) {
        engine::GameObject::Destroy(m_debugUiCanvas);
        // Cleared so that the public field does not point at a destroyed object.
        m_debugUiCanvas = nullptr;
    }
    StartRoutine(CoInitialize());
}

engine::Routine SystemController::CoInitialize() {
    base::Log::Info("SystemController.CoInitialize - Start");
    if (ScreenManager* screen = ScreenManager::instance()) screen->SetScreenOrientationLandscape();

    const char* permission = RuntimePermissionHelper::PermissionWriteExternalStorage;
    if (NeitherGrantedNorRationale(permission)) {
        // Sent once, outside the loop; the loop only looks at the state again every half second.
        RuntimePermissionHelper::RequestPermission({permission});
        while (NeitherGrantedNorRationale(permission)) {
            co_await engine::Seconds(PermissionPollSeconds);
        }
    }
    base::Log::Info("SystemController.CoInitialize - End");

    // A content scene that started first has asked for the system scene; it stays on top.
    if (SceneController::instance().isRequested()) co_return;
    co_await SceneController::instance().Load(SceneId::Boot);
}

void SystemController::SetUiActive(bool isActive) {
    if (m_uiCamera) m_uiCamera->SetActive(isActive);
    if (m_uiCanvas) m_uiCanvas->SetActive(isActive);
}

void SystemController::GotoBoot(engine::Routine coUnloadScene) {
    LoadScene(SceneId::Boot, std::move(coUnloadScene));
}
void SystemController::GotoOutGame(engine::Routine coUnloadScene) {
    LoadScene(SceneId::OutGame, std::move(coUnloadScene));
}
void SystemController::GotoInGame(engine::Routine coUnloadScene) {
    LoadScene(SceneId::InGame, std::move(coUnloadScene));
}
void SystemController::GotoPhotoShoot(engine::Routine coUnloadScene) {
    LoadScene(SceneId::PhotoShoot, std::move(coUnloadScene));
}
void SystemController::GotoPrologue(engine::Routine coUnloadScene) {
    LoadScene(SceneId::Prologue, std::move(coUnloadScene));
}
void SystemController::GotoAseetBundleDownload(engine::Routine coUnloadScene) {
    LoadScene(SceneId::AssetBundleDownload, std::move(coUnloadScene));
}

void SystemController::LoadScene(SceneId sceneId, engine::Routine coUnloadScene) {
    StartRoutine(CoLoadScene(sceneId, std::move(coUnloadScene)));
}

engine::Routine SystemController::CoLoadScene(SceneId sceneId, engine::Routine coUnloadScene) {
    // An empty routine, the default argument, skips this step, and the old scene then stays loaded
    // beside the new one.
    if (coUnloadScene.valid()) co_await std::move(coUnloadScene);
    co_await SceneController::instance().Load(sceneId);
}

engine::Routine SystemController::CoUnloadCurrentScene() {
    Fade* fade = Fade::instance();
    // Without a Fade the unload starts at once.
    if (fade) {
        fade->Request(Fade::Type::FadeOut, UnloadFadeTime);
        co_await engine::While([fade] { return fade->isRunning; });
    }
    SceneController::instance().UnloadCurrent();
    // If there was no scene to unload and nothing else is pending, this is true at once.
    co_await engine::Until([] { return SceneController::instance().isDone(); });
}

}  // namespace game
