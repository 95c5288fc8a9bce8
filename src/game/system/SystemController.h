#pragma once

#include "engine/core/Routine.h"
#include "game/External/SingletonComponent.h"
#include "game/define/SceneId.h"

namespace engine {
class GameObject;
class PermissionService;
}  // namespace engine

namespace game {

// Starts the application when the system scene comes up and switches the content scene on top
// of it. Each switch runs the optional unload routine (normally CoUnloadCurrentScene) to its
// end and then loads the new scene; the new scene's controller fades the screen in.
class SystemController : public External::SingletonComponent<SystemController> {
public:
    // Objects of the system scene, configured by its builder.
    engine::GameObject* m_uiCamera = nullptr;
    engine::GameObject* m_uiCanvas = nullptr;
    engine::GameObject* m_debugUiCanvas = nullptr;
    // Configured field: the device's run-time permissions (borrowed; the System scene's builder
    // hands it the host's). Null: the desktop's, which grants everything.
    engine::PermissionService* m_permissionService = nullptr;

    // Shows or hides the system UI camera and canvas together.
    void SetUiActive(bool isActive);

    void GotoBoot(engine::Routine coUnloadScene = {});
    void GotoOutGame(engine::Routine coUnloadScene = {});
    void GotoInGame(engine::Routine coUnloadScene = {});
    void GotoPhotoShoot(engine::Routine coUnloadScene = {});
    void GotoPrologue(engine::Routine coUnloadScene = {});
    void GotoAseetBundleDownload(engine::Routine coUnloadScene = {});

    // The standard unload routine: fade out over 0.5 s, unload the current content scene and
    // wait until that is done.
    engine::Routine CoUnloadCurrentScene();

    static constexpr float UnloadFadeTime = 0.5f;
    // Seconds between two looks at a pending permission request.
    static constexpr double PermissionPollSeconds = 0.5;

protected:
    void Initialize() override;

private:
    engine::Routine CoInitialize();
    void LoadScene(SceneId sceneId, engine::Routine coUnloadScene);
    engine::Routine CoLoadScene(SceneId sceneId, engine::Routine coUnloadScene);
};

}  // namespace game
