// The hub's frame while its pages slide: the OutGame scene as the game builds it, with the
// character, the backgrounds and every page, drawn 1280x720 off screen. Each iteration runs one
// game frame and renders it; a new slide between the album and the shop starts whenever the
// last one has ended, so every measured frame moves a page. Reports the median of the
// repetitions and the peak resident memory:
//   build/bin/hub_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Log.h"
#include "base/PeakMemory.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiRenderer.h"
#include "game/app/GameScenes.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/bundles/ResourceLoader.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/system/SceneController.h"
#include "game/system/SystemController.h"

namespace {

using PageType = game::OutGameUITransitionController::PageType;

// Members are destroyed in reverse order: the UI renderer first, then the player with its scenes,
// and last the target whose renderer both were given. The transition pointer is borrowed from the
// OutGame scene, so it is valid only while the player keeps that scene.
struct Hub {
    std::unique_ptr<engine::ui::OffscreenTarget> target;
    std::unique_ptr<engine::Player> player;
    std::unique_ptr<engine::ui::UiRenderer> renderer;
    game::OutGameUITransitionController* transition = nullptr;
};

[[noreturn]] void Die(const std::string& message) {
    std::fprintf(stderr, "hub_bench: %s\n", message.c_str());
    std::exit(1);
}

// Runs frames until done() holds, 3000 at most, so a condition that never comes true ends the wait
// instead of hanging. It is tested before the first frame and once more after the last, so one
// that comes true on frame 3000 still counts.
bool RunUntil(engine::Player& player, const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) player.RunFrame(engine::Player::DefaultFrameSeconds);
    return done();
}

// Builds the hub from nothing: folders and renderer first, then the system scene, the save data,
// the OutGame scene, and a pass over the pages. A failed step ends the program through Die, so the
// caller never gets null.
std::unique_ptr<Hub> MakeHub() {
    auto hub = std::make_unique<Hub>();
    const auto data = std::filesystem::temp_directory_path() / "tobirune-hub-bench";
    // Data left by an earlier run would otherwise carry over into this one.
    std::filesystem::remove_all(data);
    engine::Application::SetFolders({(data / "data").string(), (data / "cache").string(),
                                     std::string(TOBIRUNE_BINARY_DIR) + "/content"});
    // No server: nothing on the my page asks one until the player presses a button.
    game::WebAPIManager::SetServerOverride("https://127.0.0.1:9", "");
    auto target = engine::ui::OffscreenTarget::Create(
        1280, 720, engine::ui::OffscreenTarget::Text::DefaultFont);
    if (!target) Die(target.error().message);
    hub->target = std::move(target).value();
    // Must match the size of the target created above, as the canvases are laid out for this
    // screen.
    engine::ui::Canvas::SetScreenSize({1280.0f, 720.0f});
    // The benchmark library may call the benchmark function several times in one process, and each
    // call makes a new hub, so state held by these singletons has to be dropped first.
    game::SceneController::ResetInstance();
    game::ResourceLoader::ResetInstance();
    game::AssetBundleManager::SetRenderer(&hub->target->renderer());
    game::AssetBundleManager::InstallSceneBundleLoader();
    hub->player = std::make_unique<engine::Player>(std::make_unique<engine::VirtualClock>());
    engine::Player& player = *hub->player;
    game::RegisterGameScenes(player.sceneManager(), &hub->target->renderer());
    // The builder is empty because the wait below needs the Boot scene only to exist, not to do
    // anything.
    player.sceneManager().RegisterScene("Boot", [](engine::Scene&) {});
    player.Start("System");
    if (!RunUntil(player,
                  [] { return game::SceneController::instance().IsExist(game::SceneId::Boot); }))
        Die("the system scene did not start");
    // The store is reached through its instance once the system scene is up, and filled before
    // GotoOutGame so that the hub comes up with these values.
    game::UserDataManager* store = game::UserDataManager::instance();
    store->storyData().charaId = game::AppDefine::CharaId::Zaz;
    store->storyData().progress = 9;
    store->storyData().favorability = 62;
    store->unlockData().tutorial = static_cast<int>(game::AppDefine::TutorialFlag::MyPage);
    game::SystemController::instance()->GotoOutGame(
        game::SystemController::instance()->CoUnloadCurrentScene());
    // The scene can be missing for some frames after the request, hence the null check. Once it is
    // there, both the controller and its picture must be ready, or loading would run on into the
    // measured frames.
    auto hubReady = [&player] {
        engine::Scene* scene = player.sceneManager().GetSceneByName("OutGame");
        if (!scene) return false;
        auto* controller =
            scene->Find("OutGameController")->GetComponent<game::OutGameController>();
        return controller->isReady() && controller->pictures().isDisplayed();
    };
    if (!RunUntil(player, hubReady)) Die("the hub did not come up with its picture");
    engine::Scene* scene = player.sceneManager().GetSceneByName("OutGame");
    hub->transition =
        scene->Find("Canvas/Transition")->GetComponent<game::OutGameUITransitionController>();
    // Every page has been shown once, so their pictures are in.
    for (PageType page : {PageType::Album, PageType::CharacterSelect, PageType::Item,
                          PageType::Shop, PageType::Option, PageType::Album}) {
        // The list ends on the album, so the first timed request, for the shop, is a real change
        // of page.
        hub->transition->Request(page);
        RunUntil(player, [&] { return !hub->transition->isAnimating(); });
        player.RunFor(0.5);
    }
    hub->renderer = std::make_unique<engine::ui::UiRenderer>(hub->target->renderer(),
                                                             hub->target->textRenderer());
    return hub;
}

void BM_HubPageSlide(benchmark::State& state) {
    // Reset before the hub is built, so the reported peak covers loading as well as the sliding
    // frames.
    base::PeakMemory::Reset();
    base::CapturingLogSink quiet;
    // Built outside the state loop, so none of the setup is timed.
    std::unique_ptr<Hub> hub = MakeHub();
    engine::Player& player = *hub->player;
    int slides = 0;
    for (auto _ : state) {
        if (!hub->transition->isAnimating()) {
            // Even counts go to the shop and odd ones to the album: 0 shop, 1 album, 2 shop. The
            // request comes before RunFrame, so the frame that starts a slide is measured too.
            hub->transition->Request(slides++ % 2 == 0 ? PageType::Shop : PageType::Album);
        }
        player.RunFrame(engine::Player::DefaultFrameSeconds);
        hub->renderer->RenderFrame(player.sceneManager());
    }
    state.counters["slides"] = slides;
    state.counters["draws"] = hub->target->renderer().stats().drawCalls;
    state.counters["peak_rss_MiB"] = base::PeakMemory::ResidentMiB();
}
BENCHMARK(BM_HubPageSlide)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
