/*
 * Takes a story scene from its title to the main view. The main view is hidden first; a routine
 * then waits for the engine's boot data and the system scene, hides the title, and opens the main
 * view at a label or at the start.
 */
#include "game/story/NovelBootView.h"

#include "engine/core/GameObject.h"
#include "game/save/UserDataManager.h"
#include "game/story/NovelMainView.h"
#include "game/story/StorySceneController.h"
#include "novel/Engine.h"

namespace game {

void NovelBootView::Start() {
    // NovelMainView::Open switches the object on again.
    if (mainUi) mainUi->gameObject().SetActive(false);
    StartRoutine(CoStart());
}

engine::Routine NovelBootView::CoStart() {
    if (title) title->SetActive(true);
    if (isWaitBoot && engine) {
        co_await engine::While([this] { return engine->isLoadingBootData(); });
    }
    if (controller) co_await engine::Until([this] { return controller->isSystemReady(); });
    if (title) title->SetActive(false);
    // With a download pending the routine ends at the wait display and does not open the main
    // view.
    if (isWaitDownLoad && loadWait) {
        loadWait->SetActive(true);
        co_return;
    }
    if (!mainUi) co_return;
    // Without save data the configured label is used even when the saved one is asked for;
    // whichever is chosen, empty means the engine's own start.
    const std::string label = isUseStartStoryLabel && UserDataManager::exists()
                                  ? UserDataManager::instance()->startStoryLabel()
                                  : startLabel;
    if (label.empty()) {
        mainUi->OpenStartGame();
    } else {
        mainUi->OpenStartLabel(label);
    }
}

}  // namespace game
