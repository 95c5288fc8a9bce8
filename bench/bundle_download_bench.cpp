// Downloads the whole sample bundle set (both manifests, the map, every bundle of both sets)
// from the local game server into an empty bundle cache, and fetches the same files with
// libcurl in this process over kept-alive connections (warmed up, no handshake or process in
// the timing): over one connection, and over as many as the client keeps bundles in flight
// (4, like with like; the server speaks HTTP/1.1, so no multiplexing on either side). Then
// prints the client's speed over curl's from rounds that run all three in turn.
//
//   build/bin/bundle_download_bench   (needs build/bin/tobirune-server and build/content)

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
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

// One whole download by the client into an empty cache, with the time of each step.
struct ClientTimes {
    double manifests = 0;
    double outGame = 0;
    double inGame = 0;
    double total() const { return manifests + outGame + inGame; }
};

// False when a bundle did not arrive.
bool ClientDownload(Bench& bench, ClientTimes& times) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    bench.Run(AssetBundleManager::DownLoadManifestRelated(nullptr));
    const auto manifests = Clock::now();
    bench.Run(AssetBundleManager::DownLoadAssetBundleOutGame(nullptr, [](int, bool) {}));
    const auto outGame = Clock::now();
    bench.Run(AssetBundleManager::DownloadAssetBundleInGame(nullptr, [](int, bool) {}));
    // The writes go on behind the transfers; each set's pass ends once its bundles are stored
    // in the cache, so this times the game's whole download.
    const auto inGame = Clock::now();
    times.manifests = std::chrono::duration<double>(manifests - start).count();
    times.outGame = std::chrono::duration<double>(outGame - manifests).count();
    times.inGame = std::chrono::duration<double>(inGame - outGame).count();
    return !AssetBundleManager::isErrorCode();
}

void EmptyTheCache() {
    AssetBundleManager::WaitForCacheWrites();
    (void)AssetBundleManager::cache().Clear();
}

size_t CountBytes(char*, size_t size, size_t count, void* total) {
    *static_cast<std::uint64_t*>(total) += size * count;
    return size * count;
}

// libcurl fetching the same files in this process, to /dev/null, over `connections` kept-alive
// connections (one easy handle each, so one TLS session per connection), `connections`
// transfers at a time. Made once and warmed up: no handshake in the timing.
class CurlFetcher {
public:
    CurlFetcher(Bench& bench, int connections) : m_bench(bench), m_multi(curl_multi_init()) {
        curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(connections));
        curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, static_cast<long>(connections));
        for (int i = 0; i < connections; ++i) {
            CURL* easy = curl_easy_init();
            curl_easy_setopt(easy, CURLOPT_CAINFO, bench.server->caFile().c_str());
            curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &m_received);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CountBytes);
            m_idle.push_back(easy);
        }
        m_ok = FetchAll();
    }
    ~CurlFetcher() {
        for (CURL* easy : m_idle) curl_easy_cleanup(easy);
        curl_multi_cleanup(m_multi);
    }
    bool ok() const { return m_ok; }

    // Every file once; false when one failed.
    bool FetchAll() {
        if (m_idle.size() == 1) return FetchOneByOne(m_idle.front());
        size_t next = 0;
        int running = 0;
        bool failed = false;
        std::vector<std::string> urls;
        for (const auto& path : m_bench.paths) urls.push_back(m_bench.server->origin() + path);
        do {
            while (!failed && !m_idle.empty() && next < urls.size()) {
                CURL* easy = m_idle.back();
                m_idle.pop_back();
                curl_easy_setopt(easy, CURLOPT_URL, urls[next++].c_str());
                curl_multi_add_handle(m_multi, easy);
                ++running;
            }
            int stillRunning = 0;
            curl_multi_perform(m_multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                failed = failed || message->data.result != CURLE_OK;
                curl_multi_remove_handle(m_multi, message->easy_handle);
                m_idle.push_back(message->easy_handle);
                --running;
            }
            if (running > 0) curl_multi_poll(m_multi, nullptr, 0, 100, nullptr);
        } while (running > 0 || (!failed && next < urls.size()));
        return !failed;
    }

private:
    // One connection: the plain easy interface, as the curl tool does, with nothing of the
    // multi interface's own bookkeeping in the way.
    bool FetchOneByOne(CURL* easy) {
        for (const auto& path : m_bench.paths) {
            const std::string url = m_bench.server->origin() + path;
            curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
            if (curl_easy_perform(easy) != CURLE_OK) return false;
        }
        return true;
    }

    Bench& m_bench;
    CURLM* m_multi;
    std::vector<CURL*> m_idle;
    std::uint64_t m_received = 0;
    bool m_ok = false;
};

// As many connections as the game's set download keeps bundles in flight.
constexpr int ClientConnections = 4;

double SecondsOf(const std::function<bool()>& run, bool& ok) {
    const auto start = std::chrono::steady_clock::now();
    ok = run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ClientDownloadsAllBundles(benchmark::State& state) {
    Bench& bench = TheBench();
    if (!bench.server->ok()) {
        state.SkipWithError("the local server did not start");
        return;
    }
    ClientTimes sum;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTheCache();
        state.ResumeTiming();
        ClientTimes times;
        if (!ClientDownload(bench, times)) {
            state.SkipWithError("a bundle did not arrive");
            return;
        }
        sum.manifests += times.manifests;
        sum.outGame += times.outGame;
        sum.inGame += times.inGame;
    }
    const double perIteration =
        1000.0 / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.allBytes));
    state.counters["bundle_bytes"] = static_cast<double>(bench.bundleBytes);
    state.counters["files"] = static_cast<double>(bench.paths.size());
    // Where the time goes: the manifests and map, then each set's pass.
    state.counters["manifests_ms"] = sum.manifests * perIteration;
    state.counters["outgame_ms"] = sum.outGame * perIteration;
    state.counters["ingame_ms"] = sum.inGame * perIteration;
}
BENCHMARK(BM_ClientDownloadsAllBundles)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_CurlFetchesTheSameFiles(benchmark::State& state) {
    Bench& bench = TheBench();
    if (!bench.server->ok()) {
        state.SkipWithError("the local server did not start");
        return;
    }
    CurlFetcher curl(bench, static_cast<int>(state.range(0)));
    if (!curl.ok()) {
        state.SkipWithError("curl failed");
        return;
    }
    for (auto _ : state) {
        if (!curl.FetchAll()) {
            state.SkipWithError("curl failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.allBytes));
    state.counters["bundle_bytes"] = static_cast<double>(bench.bundleBytes);
}
BENCHMARK(BM_CurlFetchesTheSameFiles)
    ->ArgName("connections")
    ->Arg(1)
    ->Arg(ClientConnections)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// Medians of the alternating rounds, for the ratios printed at the end.
double g_clientSeconds = 0;
double g_curlSeconds = 0;
double g_curlManySeconds = 0;

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The client and curl on one and on several connections, one after another in each round, so
// that a machine whose load changes meanwhile weighs on all three alike; medians of the rounds.
void BM_AlternatingRounds(benchmark::State& state) {
    Bench& bench = TheBench();
    if (!bench.server->ok()) {
        state.SkipWithError("the local server did not start");
        return;
    }
    CurlFetcher curl(bench, 1);
    CurlFetcher curlMany(bench, ClientConnections);
    if (!curl.ok() || !curlMany.ok()) {
        state.SkipWithError("curl failed");
        return;
    }
    std::vector<double> client, single, many;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTheCache();
        state.ResumeTiming();
        bool ok = true;
        client.push_back(SecondsOf(
            [&] {
                ClientTimes times;
                return ClientDownload(bench, times);
            },
            ok));
        // The client's cache files go to the disk now, not while curl is being timed.
        state.PauseTiming();
        AssetBundleManager::WaitForCacheWrites();
        ::sync();
        state.ResumeTiming();
        bool curlOk = true;
        bool curlManyOk = true;
        single.push_back(SecondsOf([&] { return curl.FetchAll(); }, curlOk));
        many.push_back(SecondsOf([&] { return curlMany.FetchAll(); }, curlManyOk));
        if (!ok || !curlOk || !curlManyOk) {
            state.SkipWithError("a download failed");
            return;
        }
    }
    g_clientSeconds = Median(client);
    g_curlSeconds = Median(single);
    g_curlManySeconds = Median(many);
    state.counters["client_ms"] = g_clientSeconds * 1000;
    state.counters["curl_ms"] = g_curlSeconds * 1000;
    state.counters["curl_4conn_ms"] = g_curlManySeconds * 1000;
}
BENCHMARK(BM_AlternatingRounds)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Throughput of the client over curl's on the same files: 1 is the wire's speed. Against
    // curl on one kept-alive connection, and on as many as the client uses (like with like).
    if (g_clientSeconds > 0 && g_curlSeconds > 0 && g_curlManySeconds > 0) {
        std::printf(
            "client_ms=%.1f curl_ms=%.1f curl_%dconn_ms=%.1f client_speed_over_curl=%.2f "
            "client_speed_over_curl_%dconn=%.2f\n",
            g_clientSeconds * 1000, g_curlSeconds * 1000, ClientConnections,
            g_curlManySeconds * 1000, g_curlSeconds / g_clientSeconds, ClientConnections,
            g_curlManySeconds / g_clientSeconds);
    }
    return 0;
}
