// The boot as a launch costs it: the whole game headless against the local server (a child
// process on loopback, SQLite), from the program's start to the title's first interactive
// frame, and for a returning player from the start to the hub (the boot scene unloaded and the
// hub asked for). Each iteration is one launch in the same data folder.
//
// Counters: `player_s` is the game time the player waits (headless frames are 1/60 s each, so
// it is what a window run shows: the logos, the fades and the server's answers); the benchmark's
// own time is what the launch costs on this machine; `peak_rss_MiB` is the peak resident memory
// over the benchmark's launches (counted afresh for each benchmark).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/Log.h"
#include "base/PeakMemory.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Selectable.h"
#include "game/app/GameHost.h"
#include "game/boot/BootController.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/system/Fade.h"
#include "game/system/SceneController.h"
#include "game/testing/LocalServer.h"
#include "game/ui/DialogBase.h"

namespace {

namespace fs = std::filesystem;
using game::GameHost;

// Quiet logs: the benchmark's output is the table.
struct NullSink {
    NullSink() { base::Log::SetConsoleEnabled(false); }
    ~NullSink() { base::Log::SetConsoleEnabled(true); }
};

class BootWorld {
public:
    BootWorld()
        : folder(fs::temp_directory_path() / ("tobirune-boot-bench-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        server = std::make_unique<game::testing::LocalServer>(
            folder / "server",
            std::vector<std::string>{"--content", std::string(TOBIRUNE_BINARY_DIR) + "/content",
                                     "--access-log", "off"});
        game::WebAPIManager::SetServerOverride(server->origin(), server->caFile());
    }
    ~BootWorld() {
        host.reset();
        game::WebAPIManager::SetServerOverride("", "");
        server.reset();
        fs::remove_all(folder);
    }

    bool ok() const { return server && server->ok(); }

    void Launch() {
        host.reset();
        game::AssetBundleManager::ResetForTesting();
        game::LaunchOptions options;
        options.headless = true;
        options.dataDir = (folder / "data").string();
        options.cacheDir = (folder / "cache").string();
        options.contentDir = std::string(TOBIRUNE_BINARY_DIR) + "/content";
        host = std::move(GameHost::Create(options)).value();
        (void)host->Start();
    }
    bool RunUntil(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host->RunFrames(1);
        }
        return true;
    }
    engine::GameObject* Find(const std::string& path) const {
        return host->player().sceneManager().FindObject(path);
    }
    bool Clickable(const std::string& path) const {
        engine::GameObject* object = Find(path);
        auto* button = object ? object->GetComponent<engine::ui::Selectable>() : nullptr;
        return button && object->activeInHierarchy() && button->IsInteractable();
    }
    bool DialogOpen(const std::string& path) const {
        engine::GameObject* object = Find(path);
        auto* dialog = object ? object->GetComponent<game::DialogBase>() : nullptr;
        return dialog && dialog->isOpen() && !dialog->isAnimating();
    }
    void Click(const std::string& path) {
        if (engine::GameObject* object = Find(path)) (void)host->Click(*object);
        host->RunFrames(1);
    }
    bool TitleInteractive() const {
        auto* boot = host->player().sceneManager().FindObjectOfType<game::BootController>();
        const game::Fade* fade = game::Fade::instance();
        return boot && boot->isTitleShown() && Clickable(Start) && fade && !fade->isRunning &&
               !fade->isOverlayEnabled();
    }
    bool LeftBoot() const {
        return !Find("Boot/BootController") && game::SceneController::instance().isDone();
    }
    double PlayerSeconds() const { return engine::Time::realtimeSinceStartup(); }

    // A first launch through the terms and names, then the story as a later chapter posts it
    // and the content downloaded once: from then on a launch goes straight to the hub.
    bool MakeReturningPlayer() {
        Launch();
        if (!RunUntil([&] { return TitleInteractive(); })) return false;
        Click(Start);
        if (!RunUntil([&] { return DialogOpen("Boot/DialogCanvas/DialogTermOfService"); })) {
            return false;
        }
        Click("Boot/DialogCanvas/DialogTermOfService/Window/Frame/Panel/AgreeButton");
        if (!RunUntil([&] { return DialogOpen("Boot/DialogCanvas/DialogInputName"); })) {
            return false;
        }
        Click("Boot/DialogCanvas/DialogInputName/Window/Frame/Panel/OkButton");
        if (!RunUntil([&] { return LeftBoot(); })) return false;
        game::UserDataManager& store = *game::UserDataManager::instance();
        store.storyData().isCheckedPrologue = true;
        store.storyData().progress = 3;
        bool posted = false;
        const game::SaveDataType story[] = {game::SaveDataType::Story};
        store.PostUserData(story, [&](const base::Json&) { posted = true; });
        if (!RunUntil([&] { return posted; })) return false;
        Launch();
        if (!RunUntil([&] { return TitleInteractive(); })) return false;
        Click(Start);
        if (!RunUntil([&] { return DialogOpen(Question); })) return false;
        Click(Question + "/Window/Frame/Panel/OkButton");
        return RunUntil([&] { return LeftBoot(); });
    }

    static inline const std::string Start = "Boot/Canvas/StartButton";
    static inline const std::string Question = "System/UICanvas/Dialog/DialogOkCancel";

    fs::path folder;
    std::unique_ptr<game::testing::LocalServer> server;
    std::unique_ptr<GameHost> host;
};

void BM_LaunchToTitle(benchmark::State& state) {
    base::PeakMemory::Reset();
    NullSink quiet;
    BootWorld world;
    if (!world.ok()) {
        state.SkipWithError("the game server did not start");
        return;
    }
    double playerSeconds = 0.0;
    for (auto _ : state) {
        world.Launch();
        if (!world.RunUntil([&] { return world.TitleInteractive(); })) {
            state.SkipWithError("the title did not come up");
            return;
        }
        playerSeconds = world.PlayerSeconds();
    }
    state.counters["player_s"] = playerSeconds;
    state.counters["peak_rss_MiB"] = base::PeakMemory::ResidentMiB();
}
BENCHMARK(BM_LaunchToTitle)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReturningPlayerToHub(benchmark::State& state) {
    base::PeakMemory::Reset();
    NullSink quiet;
    BootWorld world;
    if (!world.ok() || !world.MakeReturningPlayer()) {
        state.SkipWithError("could not make a returning player");
        return;
    }
    double playerSeconds = 0.0;
    for (auto _ : state) {
        world.Launch();
        const bool reached = world.RunUntil([&] { return world.TitleInteractive(); }) &&
                             (world.Click(BootWorld::Start), true) &&
                             world.RunUntil([&] { return world.LeftBoot(); });
        if (!reached ||
            game::SceneController::instance().requestedSceneId() != game::SceneId::OutGame) {
            state.SkipWithError("the hub was not reached");
            return;
        }
        playerSeconds = world.PlayerSeconds();
    }
    state.counters["player_s"] = playerSeconds;
    state.counters["peak_rss_MiB"] = base::PeakMemory::ResidentMiB();
}
BENCHMARK(BM_ReturningPlayerToHub)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
