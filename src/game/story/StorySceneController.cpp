/*
 * Takes a story scene from the wait for the system scene to the start of its end sequence. Start
 * passes OnSystemReady to CheckSystemScene, and that step hides the system UI and starts
 * CoEnsurePlayer. EndScenario later starts the CoEndScenario of the derived class, which can call
 * BeginEnd for the shared closing steps.
 */
#include "game/story/StorySceneController.h"

#include <memory>

#include "base/Log.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/save/UserDataManager.h"
#include "game/system/SystemController.h"
#include "novel/Engine.h"

namespace game {

void StorySceneController::Start() {
    CheckSystemScene(m_sceneId, [this] { OnSystemReady(); });
}

void StorySceneController::OnSystemReady() {
    m_isSystemReady = true;
    if (SystemController* system =
            SystemController::exists() ? SystemController::instance() : nullptr) {
        system->SetUiActive(false);
    }
    StartRoutine(CoEnsurePlayer());
}

engine::Routine StorySceneController::CoEnsurePlayer() {
    WebAPIManager* api = WebAPIManager::exists() ? WebAPIManager::instance() : nullptr;
    Database* database = Database::exists() ? Database::instance() : nullptr;
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    // A user id in the database ends this early, so an identity already in place is not replaced.
    if (!api || !api->isUseAPI() || !database || !store || !database->userId().empty()) co_return;
    if (store->IsRegisteredUser()) {
        store->ReferToDatabase();
        co_return;
    }
    UserRegistAPI* regist = api->userRegist();
    if (!regist) co_return;
    auto call = regist->Call(UserRegistAPI::RequestData{});
    UserRegistAPI::Result registered = co_await std::move(call);
    // Without an answer the save stays as it was.
    if (!registered.isAnswered()) co_return;
    store->userData() = {database->userId(), database->accessKey(), database->simpleId()};
    store->Save(SaveDataType::User);
}

void StorySceneController::SetStartScenarioLabel(const std::string& label) {
    if (m_advEngine) m_advEngine->SetStartLabel(label.empty() ? m_defaultStoryLabel : label);
}

void StorySceneController::EndScenario() {
    if (m_isEnding) return;
    // Set before the routine starts and not cleared again, so a controller ends its scenario once.
    m_isEnding = true;
    m_endRoutine = StartRoutine(CoEndScenario());
}

void StorySceneController::BeginEnd() {
    if (m_advEngine) {
        // A failed write is only logged; the system UI has to come back either way.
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
