#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "game/define/SceneId.h"
#include "game/system/BaseController.h"

namespace novel {
class Engine;
}

namespace game {

// What the two story scenes' controllers share: they register with the system scene and hide
// its UI while a scenario plays, set the engine's start label, and at the end write the
// engine's system data and show the system UI again before their own end sequence.
class StorySceneController : public BaseController {
public:
    // Borrowed from the same scene.
    novel::Engine* m_advEngine = nullptr;
    std::string m_defaultStoryLabel = "Start";

    // The engine's start label: `label`, or m_defaultStoryLabel when it is empty.
    void SetStartScenarioLabel(const std::string& label);

    // Starts the scene's end sequence once (a second call does nothing).
    void EndScenario();
    bool isEnding() const { return m_isEnding; }
    // The system scene is there (its managers answer); a play starts only then.
    bool isSystemReady() const { return m_isSystemReady; }
    // The end sequence has started and not finished (or stopped at a failure).
    bool isEndRunning() const { return m_endRoutine != 0 && isRoutineRunning(m_endRoutine); }

protected:
    explicit StorySceneController(SceneId sceneId) : m_sceneId(sceneId) {}

    void Start() override;
    // Once the system scene is there.
    virtual void OnSystemReady();
    virtual engine::Routine CoEndScenario() = 0;
    // Writes the engine's system data and shows the system UI again.
    void BeginEnd();
    // A story scene that a run starts on its own (a driver script, a writer) has had no boot:
    // the saved identity goes to the server requests, and a device without one registers, so
    // the end sequence can post. After a boot this finds the identity in place and does nothing.
    engine::Routine CoEnsurePlayer();
    SceneId sceneId() const { return m_sceneId; }

private:
    SceneId m_sceneId;
    bool m_isEnding = false;
    bool m_isSystemReady = false;
    std::uint64_t m_endRoutine = 0;
};

}  // namespace game
