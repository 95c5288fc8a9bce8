#include "game/story/StorySceneController.h"

#include "base/Log.h"
#include "game/system/SystemController.h"
#include "novel/Engine.h"

namespace game {

void StorySceneController::Start() {
    CheckSystemScene(m_sceneId, [this] { OnSystemReady(); });
}

void StorySceneController::OnSystemReady() {
    if (SystemController* system =
            SystemController::exists() ? SystemController::instance() : nullptr) {
        system->SetUiActive(false);
    }
}

void StorySceneController::SetStartScenarioLabel(const std::string& label) {
    if (m_advEngine) m_advEngine->SetStartLabel(label.empty() ? m_defaultStoryLabel : label);
}

void StorySceneController::EndScenario() {
    if (m_isEnding) return;
    m_isEnding = true;
    m_endRoutine = StartRoutine(CoEndScenario());
}

void StorySceneController::BeginEnd() {
    if (m_advEngine) {
        if (auto written = m_advEngine->WriteSystemData(); !written) {
            base::Log::Warning("novel: system data not written: " + written.error().message);
        }
    }
    if (SystemController* system =
            SystemController::exists() ? SystemController::instance() : nullptr) {
        system->SetUiActive(true);
    }
}

}  // namespace game
