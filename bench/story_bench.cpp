// A chapter's start: from the moment the InGame scene is asked for to its first line drawn,
// with the scenario and its pictures read from the in-game bundles in the bundle cache (copied
// there from build/content first, as a download leaves them). Each iteration loads the scene,
// runs frames on the virtual clock until the message window shows text, draws that frame
// 1280x720 off screen, and unloads the scene again. Reports the time and the peak resident
// memory of the benchmark (from its start, not the program's):
//   build/bin/story_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Log.h"
#include "base/PeakMemory.h"
#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/app/GameScenes.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/story/StoryScene.h"
#include "game/system/SceneController.h"
#include "game/system/SystemController.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Die(const std::string& message) {
    std::fprintf(stderr, "story_bench: %s\n", message.c_str());
    std::exit(1);
}

bool RunUntil(engine::Player& player, const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) player.RunFrame(engine::Player::DefaultFrameSeconds);
    return done();
}

// The build's in-game bundles into the cache, under the hashes of their manifest.
void FillCache(const fs::path& shipped) {
    auto manifestBundle = engine::Bundle::Open(shipped / "Android");
    if (!manifestBundle) Die(manifestBundle.error().message);
    auto manifest = engine::BundleManifest::FromBundle(**manifestBundle);
    if (!manifest) Die(manifest.error().message);
    for (const auto& entry : manifest->entries()) {
        auto bytes = engine::ReadFileBytes(shipped / entry.name);
        if (!bytes) Die(bytes.error().message);
        if (auto stored = game::AssetBundleManager::cache().Store(entry.name, entry.hash, *bytes);
            !stored) {
            Die(stored.error().message);
        }
    }
}

struct Run {
    std::unique_ptr<engine::ui::OffscreenTarget> target;
    std::unique_ptr<engine::Player> player;
    std::unique_ptr<engine::ui::UiRenderer> renderer;
};

std::unique_ptr<Run> MakeRun() {
    auto run = std::make_unique<Run>();
    const fs::path data = fs::temp_directory_path() / "tobirune-story-bench";
    fs::remove_all(data);
    const fs::path content = fs::path(TOBIRUNE_BINARY_DIR) / "content";
    engine::Application::SetFolders(
        {(data / "data").string(), (data / "cache").string(), content.string()});
    game::WebAPIManager::SetServerOverride("https://127.0.0.1:9", "");
    FillCache(content / "AssetBundle" / "1.0" / "Android" / "InGame");
    auto target = engine::ui::OffscreenTarget::Create(
        1280, 720, engine::ui::OffscreenTarget::Text::DefaultFont);
    if (!target) Die(target.error().message);
    run->target = std::move(target).value();
    engine::ui::Canvas::SetScreenSize({1280.0f, 720.0f});
    game::SceneController::ResetInstance();
    run->player = std::make_unique<engine::Player>(std::make_unique<engine::VirtualClock>());
    engine::Player& player = *run->player;
    game::RegisterGameScenes(player.sceneManager(), &run->target->renderer());
    game::RegisterStoryScenes(player.sceneManager(), {&run->target->renderer(), nullptr});
    player.sceneManager().RegisterScene("Boot", [](engine::Scene&) {});
    player.Start("System");
    if (!RunUntil(player,
                  [] { return game::SceneController::instance().IsExist(game::SceneId::Boot); })) {
        Die("the system scene did not start");
    }
    game::UserDataManager* store = game::UserDataManager::instance();
    store->storyData().charaId = game::AppDefine::CharaId::Diruvo;
    store->storyData().isCheckedPrologue = true;
    store->SetStartStoryLabel("Diruvo001", false);
    run->renderer = std::make_unique<engine::ui::UiRenderer>(run->target->renderer(),
                                                             run->target->textRenderer());
    return run;
}

bool FirstLineShown(engine::Player& player) {
    engine::Scene* scene = player.sceneManager().GetSceneByName("InGame");
    engine::GameObject* body = scene ? scene->Find("Canvas/MessageWindow/Body") : nullptr;
    auto* text = body ? body->GetComponent<engine::ui::Text>() : nullptr;
    return text && !text->text().empty();
}

// Resident memory now, from /proc.
double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_ChapterStartFromCachedBundles(benchmark::State& state) {
    base::PeakMemory::Reset();
    base::CapturingLogSink quiet;
    std::unique_ptr<Run> run = MakeRun();
    // The game without a story scene: the system scene, the fonts, the off-screen target.
    state.counters["rss_before_play_MiB"] = ResidentMiB();
    engine::Player& player = *run->player;
    game::SystemController* system = game::SystemController::instance();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        system->GotoInGame(system->CoUnloadCurrentScene());
        if (!RunUntil(player, [&] { return FirstLineShown(player); })) {
            Die("the chapter showed no line");
        }
        run->renderer->RenderFrame(player.sceneManager());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Back to an empty Boot, as the hub would be, before the next start.
        system->GotoBoot(system->CoUnloadCurrentScene());
        RunUntil(player, [&] { return !player.sceneManager().GetSceneByName("InGame"); });
    }
    state.counters["rss_after_plays_MiB"] = ResidentMiB();
    state.counters["peak_rss_MiB"] = base::PeakMemory::ResidentMiB();
}
BENCHMARK(BM_ChapterStartFromCachedBundles)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
