// Save store speed: one category saved (JSON, AES, atomic replace with fsync), all ten loaded,
// and beside them a bare write + fsync + rename of the same bytes, so the cost of the store's own
// work shows against the disk's. The goal: saving reaches at least 0.8x the bare rate.
//
// Files go to $TOBIRUNE_BENCH_DIR (default: the system's temporary folder); fsync makes the
// figures depend on that disk.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "game/External/CryptUtil.h"
#include "game/External/SaveDataUtil.h"
#include "game/save/UserDataManager.h"
#include "game/tables/ItemDataManager.h"

namespace {

namespace fs = std::filesystem;
using game::SaveDataType;
using game::UserDataManager;

// One run of the store over the sample settings and tables, in a scratch data folder.
struct Bench {
    fs::path root;
    std::unique_ptr<engine::Player> player;
    UserDataManager* store = nullptr;

    Bench() {
        const char* base = std::getenv("TOBIRUNE_BENCH_DIR");
        std::random_device random;
        root = fs::path(base ? base : fs::temp_directory_path().string()) /
               ("tobirune-save-bench-" + std::to_string(random()));
        fs::create_directories(root);
        engine::Application::SetFolders(
            {(root / "data").string(), (root / "cache").string(), TOBIRUNE_SOURCE_DIR "/content"});
        base::Log::SetConsoleEnabled(false);
        auto settings = game::SaveSettings::LoadFile(game::SaveSettings::DefaultPath());
        if (!settings) {
            std::fprintf(stderr, "%s\n", settings.error().message.c_str());
            std::exit(1);
        }
        player = std::make_unique<engine::Player>(std::make_unique<engine::VirtualClock>());
        player->sceneManager().RegisterScene("System", [&](engine::Scene& scene) {
            scene.CreateRoot("Tables").AddComponent<game::ItemDataManager>();
            scene.CreateRoot("UserDataManager")
                .AddComponent<UserDataManager>()
                .Configure(std::move(settings).value());
        });
        player->Start("System");
        store = UserDataManager::instance();
        // A played-in story, so the record is of a realistic size.
        store->storyData() = {game::AppDefine::CharaId::Rudizu, 63, 17, "Rudizu009", false, true};
        store->nameData() = {"プレイヤー", "ヒロイン"};
        store->SaveByCategory(UserDataManager::AccsessCategory::All);
    }
    ~Bench() {
        player.reset();
        std::error_code error;
        fs::remove_all(root, error);
    }

    fs::path FileOf(SaveDataType type) const {
        return fs::path(engine::Application::persistentDataPath()) / store->GetPath(type);
    }
};

Bench* s_bench = nullptr;

constexpr SaveDataType Categories[] = {SaveDataType::Story, SaveDataType::Item,
                                       SaveDataType::Config};

void BM_SaveCategory(benchmark::State& state) {
    const auto type = static_cast<SaveDataType>(state.range(0));
    state.SetLabel(std::string(game::SaveDataTypeName(type)));
    for (auto _ : state) {
        if (!s_bench->store->Save(type)) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * fs::file_size(s_bench->FileOf(type)));
}

// The same bytes as the store writes, with nothing but open, write, fsync, close and rename.
void BM_BareWriteFlushRename(benchmark::State& state) {
    const auto type = static_cast<SaveDataType>(state.range(0));
    state.SetLabel(std::string(game::SaveDataTypeName(type)));
    std::ifstream in(s_bench->FileOf(type), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string target = s_bench->FileOf(type).string() + ".bare";
    const std::string temporary = target + ".tmp";
    for (auto _ : state) {
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 ||
            ::rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("bare write failed");
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Both writes in turn, each iteration, so that drift in the disk's speed hits both alike; the
// counters give each one's mean time and the save rate as a share of the bare rate.
void BM_SaveBesideBare(benchmark::State& state) {
    const auto type = static_cast<SaveDataType>(state.range(0));
    state.SetLabel(std::string(game::SaveDataTypeName(type)));
    std::ifstream in(s_bench->FileOf(type), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::string target = s_bench->FileOf(type).string() + ".bare";
    const std::string temporary = target + ".tmp";
    using Clock = std::chrono::steady_clock;
    Clock::duration saving{}, bare{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!s_bench->store->Save(type)) state.SkipWithError("save failed");
        const auto saved = Clock::now();
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 ||
            ::rename(temporary.c_str(), target.c_str()) != 0) {
            state.SkipWithError("bare write failed");
        }
        saving += saved - start;
        bare += Clock::now() - saved;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["save_us"] = std::chrono::duration<double, std::micro>(saving).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bare).count() / n;
    state.counters["save_vs_bare"] =
        std::chrono::duration<double>(bare).count() / std::chrono::duration<double>(saving).count();
}

// JSON and encryption alone, without the disk.
void BM_EncodeCategory(benchmark::State& state) {
    const auto type = static_cast<SaveDataType>(state.range(0));
    state.SetLabel(std::string(game::SaveDataTypeName(type)));
    const std::string key = s_bench->store->GetCryptKey(type);
    for (auto _ : state) {
        const std::string text =
            base::DumpJson(type == SaveDataType::Story  ? s_bench->store->storyData().ToJson()
                           : type == SaveDataType::Item ? s_bench->store->itemData().ToJson()
                                                        : s_bench->store->configData().ToJson());
        auto sealed = External::CryptUtil::EncryptAES(
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, key);
        benchmark::DoNotOptimize(sealed);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LoadAllCategories(benchmark::State& state) {
    for (auto _ : state) s_bench->store->LoadByCategory(UserDataManager::AccsessCategory::All);
    state.SetItemsProcessed(state.iterations() * 10);
}

void CategoryArgs(benchmark::internal::Benchmark* benchmark) {
    for (SaveDataType type : Categories) benchmark->Arg(static_cast<int>(type));
}

BENCHMARK(BM_SaveCategory)->Apply(CategoryArgs)->UseRealTime();
BENCHMARK(BM_BareWriteFlushRename)->Apply(CategoryArgs)->UseRealTime();
BENCHMARK(BM_SaveBesideBare)->Apply(CategoryArgs)->UseRealTime();
BENCHMARK(BM_EncodeCategory)->Apply(CategoryArgs);
BENCHMARK(BM_LoadAllCategories)->UseRealTime();

// Prints, after the usual table, the save rate as a share of the bare rate per category: from
// the interleaved runs, and from the separate runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const std::string name = run.run_name.function_name;
            const std::string& label = run.report_label;
            if (name == "BM_SaveCategory") m_save[label] = run.GetAdjustedRealTime();
            if (name == "BM_BareWriteFlushRename") m_bare[label] = run.GetAdjustedRealTime();
            if (name == "BM_SaveBesideBare") {
                auto found = run.counters.find("save_vs_bare");
                if (found != run.counters.end()) m_interleaved[label] = found->second.value;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [label, save] : m_save) {
            auto bare = m_bare.find(label);
            auto interleaved = m_interleaved.find(label);
            if (bare == m_bare.end() || save <= 0) continue;
            std::printf(
                "save rate / bare rate, %s: %.2f interleaved, %.2f separate (goal >= 0.80)\n",
                label.c_str(), interleaved == m_interleaved.end() ? 0.0 : interleaved->second,
                bare->second / save);
        }
    }

private:
    std::map<std::string, double> m_save;
    std::map<std::string, double> m_bare;
    std::map<std::string, double> m_interleaved;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Bench bench;
    s_bench = &bench;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    s_bench = nullptr;
    return 0;
}
