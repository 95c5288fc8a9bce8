#pragma once

#include <functional>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "game/define/SceneId.h"

namespace game {

// Base of every content scene's controller: makes sure the system scene is there before the
// scene sets itself up, and fades the screen for scene changes.
class BaseController : public engine::Component {
public:
    // Seconds; configured per scene object.
    float SceneChangeFadeTime = 0.5f;

    // With the system scene loaded, calls `onCompleted` at once. Otherwise loads the system
    // scene beneath this one (recording `sceneId` as the requested scene, so that the system
    // scene's start-up does not load Boot on top) and calls `onCompleted` once it has loaded.
    void CheckSystemScene(SceneId sceneId, std::function<void()> onCompleted);

    void RequestSceneChangeFadeIn();
    void RequestSceneChangeFadeOut();

protected:
    // The system scene has loaded on behalf of this scene: applies the saved sound settings
    // and runs the stored continuation.
    virtual void OnLoadEndSystemScene(engine::AsyncOperation& operation);

    std::function<void()> m_actionOnCompleted;
};

}  // namespace game
