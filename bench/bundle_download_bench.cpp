// Downloads the whole sample bundle set (both manifests, the map, every bundle of both sets)
// from the local game server into an empty bundle cache, and fetches the same files with
// libcurl in this process over one kept-alive connection (warmed up, no handshake or process in
// the timing), then prints the client's speed over curl's.
//
//   build/bin/bundle_download_bench   (needs build/bin/tobirune-server and build/content)

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/assets/BundleCache.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/WebRequestPump.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/testing/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using game::AssetBundleManager;

class Runner final : public engine::Component {};

// The server, a player with one component to run routines on, and the pump the bundle
// requests travel on; made once for the whole run.
struct Bench {
    fs::path folder =
        fs::temp_directory_path() / ("tobirune-bundle-bench-" + std::to_string(::getpid()));
    fs::path contentDir = fs::path(TOBIRUNE_BINARY_DIR) / "content";
    std::unique_ptr<game::testing::LocalServer> server;
    engine::WebRequestPump pump;
    engine::Player player{std::make_unique<engine::VirtualClock>()};
    Runner* runner = nullptr;
    std::vector<std::string> paths;  // every file the client fetches, relative to the origin
    std::uint64_t bundleBytes = 0;
    std::uint64_t allBytes = 0;

    Bench() {
        base::Log::SetConsoleEnabled(false);
        fs::remove_all(folder);
        server = std::make_unique<game::testing::LocalServer>(
            folder / "server",
            std::vector<std::string>{"--content", contentDir.string(), "--access-log", "off"});
        engine::Application::SetFolders(
            {(folder / "data").string(), (folder / "cache").string(), contentDir.string()});
        player.sceneManager().RegisterScene("Bench", [](engine::Scene& scene) {
            scene.CreateRoot("Runner").AddComponent<Runner>();
        });
        engine::Scene* scene = player.Start("Bench");
        runner = scene->Find("Runner")->GetComponent<Runner>();
        AssetBundleManager::SetTransport(&pump, server->caFile());
        AssetBundleManager::Setup(server->origin());

        const fs::path base = contentDir / "AssetBundle" / "1.0" / "Android";
        for (const char* set : {"OutGame", "InGame"}) {
            for (const auto& entry : fs::directory_iterator(base / set)) {
                const std::string name = entry.path().filename().string();
                paths.push_back("/AssetBundle/1.0/Android/" + std::string(set) + "/" + name);
                allBytes += entry.file_size();
                if (name != "Android" && name != "AssetBundleMap.json")
                    bundleBytes += entry.file_size();
            }
        }
    }
    ~Bench() {
        AssetBundleManager::ResetForTesting();
        server.reset();
        fs::remove_all(folder);
    }

    // Frames back to back, each polling the pump, until the routine ends; waits briefly for
    // the sockets between frames instead of spinning.
    void Run(engine::Routine routine) {
        const auto id = runner->StartRoutine(std::move(routine));
        while (runner->isRoutineRunning(id)) {
            pump.Poll();
            player.RunFrame(engine::Player::DefaultFrameSeconds);
            if (pump.activeCount() > 0) pump.Wait(1);
        }
    }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

// Seconds per iteration of the last run of each side, for the ratio printed at the end.
double g_clientSeconds = 0;
double g_curlSeconds = 0;

void BM_ClientDownloadsAllBundles(benchmark::State& state) {
    Bench& bench = TheBench();
    if (!bench.server->ok()) {
        state.SkipWithError("the local server did not start");
        return;
    }
    double timed = 0;
    double manifestSeconds = 0;
    double outGameSeconds = 0;
    double inGameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AssetBundleManager::WaitForCacheWrites();
        (void)AssetBundleManager::cache().Clear();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench.Run(AssetBundleManager::DownLoadManifestRelated(nullptr));
        const auto manifests = std::chrono::steady_clock::now();
        bench.Run(AssetBundleManager::DownLoadAssetBundleOutGame(nullptr, [](int, bool) {}));
        const auto outGame = std::chrono::steady_clock::now();
        bench.Run(AssetBundleManager::DownloadAssetBundleInGame(nullptr, [](int, bool) {}));
        const auto inGame = std::chrono::steady_clock::now();
        manifestSeconds += std::chrono::duration<double>(manifests - start).count();
        outGameSeconds += std::chrono::duration<double>(outGame - manifests).count();
        inGameSeconds += std::chrono::duration<double>(inGame - outGame).count();
        // The writes go on behind the transfers; each set's pass ends once its bundles are
        // synced into the cache, so this times the game's whole download.
        timed += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (AssetBundleManager::isErrorCode()) {
            state.SkipWithError("a bundle did not arrive");
            return;
        }
    }
    g_clientSeconds = timed / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.allBytes));
    state.counters["bundle_bytes"] = static_cast<double>(bench.bundleBytes);
    state.counters["files"] = static_cast<double>(bench.paths.size());
    // Where the time goes: the manifests and map, then each set's pass.
    const double perIteration = 1000.0 / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["manifests_ms"] = manifestSeconds * perIteration;
    state.counters["outgame_ms"] = outGameSeconds * perIteration;
    state.counters["ingame_ms"] = inGameSeconds * perIteration;
}
BENCHMARK(BM_ClientDownloadsAllBundles)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The same files with libcurl in this process: one easy handle for every file, so one TLS
// session and one kept-alive connection, warmed up before the timing starts.
void BM_CurlFetchesTheSameFiles(benchmark::State& state) {
    Bench& bench = TheBench();
    if (!bench.server->ok()) {
        state.SkipWithError("the local server did not start");
        return;
    }
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_CAINFO, bench.server->caFile().c_str());
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    std::uint64_t received = 0;
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void* total) -> size_t {
            *static_cast<std::uint64_t*>(total) += size * count;
            return size * count;
        });
    auto fetchAll = [&]() {
        for (const auto& path : bench.paths) {
            const std::string url = bench.server->origin() + path;
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            if (curl_easy_perform(curl) != CURLE_OK) return false;
        }
        return true;
    };
    if (!fetchAll()) {
        state.SkipWithError("curl failed");
        curl_easy_cleanup(curl);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!fetchAll()) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    g_curlSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.allBytes));
    state.counters["bundle_bytes"] = static_cast<double>(bench.bundleBytes);
}
BENCHMARK(BM_CurlFetchesTheSameFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Throughput of the client over curl's on the same files: 1 is the wire's speed.
    if (g_clientSeconds > 0 && g_curlSeconds > 0) {
        std::printf("client_ms=%.1f curl_ms=%.1f client_speed_over_curl=%.2f\n",
                    g_clientSeconds * 1000, g_curlSeconds * 1000, g_curlSeconds / g_clientSeconds);
    }
    return 0;
}
