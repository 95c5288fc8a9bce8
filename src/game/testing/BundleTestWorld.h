#pragma once

// Test support, header only: a content folder of real bundles written with the engine's
// bundle writer, and a player whose system scene holds the save store, the web API manager
// (whose pump carries the bundle requests) and the system overlays.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "engine/assets/AssetBundleMapData.h"
#include "engine/assets/BundleManifest.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/ContentHash.h"
#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/External/TextTableManager.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/system/SceneController.h"
#include "game/testing/FrameRunning.h"
#include "game/ui/SystemOverlays.h"

namespace game::testing {

// A picture of one colour as PNG bytes.
inline engine::Bytes PngOf(int width, int height, engine::Rgba8 color) {
    auto png = engine::Bitmap::Filled(width, height, color).EncodePng();
    EXPECT_TRUE(png.ok());
    engine::Bytes bytes;
    for (auto value : *png) bytes.push_back(static_cast<std::byte>(value));
    return bytes;
}

// Two bundle sets under <root>/AssetBundle/1.0/Android/{OutGame,InGame}, each with its manifest
// bundle "Android", and the out-game AssetBundleMap.json listing every out-game asset and the
// sizes of both sets' bundles.
class SampleContent {
public:
    struct BundleSpec {
        std::string name;
        std::map<std::string, engine::Bytes> assets;
        std::vector<std::string> dependencies;
    };

    explicit SampleContent(std::filesystem::path root) : m_root(std::move(root)) {
        m_outGame = {
            {"common",
             {{"Assets/Pictures/Common/Frame.png", PngOf(8, 8, {200, 180, 90, 255})}},
             {}},
            {"chara_zaz",
             {{"Assets/Pictures/Chara/Zaz_Beast_MyPage.png", PngOf(24, 32, {90, 60, 160, 255})},
              {"Assets/Pictures/Chara/Zaz_Human_MyPage.png", PngOf(24, 32, {220, 120, 80, 255})},
              {"Assets/Pictures/Chara/Zaz_Notes.txt", Text("not a picture")}},
             {"common"}},
            {"mypage_bg",
             {{"Assets/Pictures/Bg/MyPageBg-Noon.png", PngOf(64, 36, {120, 190, 240, 255})}},
             {}},
        };
        m_inGame = {
            {"story_chara",
             {{"Assets/Pictures/Chara/Zaz_MyPage_01.png", PngOf(16, 16, {30, 30, 30, 255})}},
             {}},
        };
    }

    std::vector<BundleSpec>& outGame() { return m_outGame; }
    std::vector<BundleSpec>& inGame() { return m_inGame; }
    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path SetFolder(const std::string& set) const {
        return m_root / "AssetBundle" / "1.0" / "Android" / set;
    }
    // Bundle names mapped to their sizes, as the map lists them.
    const std::map<std::string, std::int32_t>& sizes() const { return m_sizes; }
    std::int64_t totalBytes() const {
        std::int64_t total = 0;
        for (const auto& [name, size] : m_sizes) total += size;
        return total;
    }
    const std::map<std::string, std::string>& hashes() const { return m_hashes; }

    // Writes every bundle, both manifests and the map. `dropFromSizes` leaves bundles out of
    // the map's size list.
    void Write(const std::vector<std::string>& dropFromSizes = {}) {
        m_sizes.clear();
        engine::AssetBundleMapData map;
        WriteSet("OutGame", m_outGame, &map);
        WriteSet("InGame", m_inGame, nullptr);
        for (const auto& [name, size] : m_sizes) {
            if (std::find(dropFromSizes.begin(), dropFromSizes.end(), name) != dropFromSizes.end())
                continue;
            map.assetBundleSizeList.push_back({name, size});
        }
        for (const auto& drop : dropFromSizes) m_sizes.erase(drop);
        const std::string text = map.ToText();
        ASSERT_TRUE(engine::WriteFileAtomically(SetFolder("OutGame") / "AssetBundleMap.json",
                                                engine::AsBytes(text))
                        .ok());
    }

    static engine::Bytes Text(std::string_view text) {
        auto bytes = engine::AsBytes(text);
        return engine::Bytes(bytes.begin(), bytes.end());
    }

private:
    void WriteSet(const std::string& set, const std::vector<BundleSpec>& bundles,
                  engine::AssetBundleMapData* map) {
        std::vector<engine::BundleManifest::Entry> entries;
        for (const auto& spec : bundles) {
            engine::BundleWriter writer;
            for (const auto& [path, bytes] : spec.assets) {
                writer.Add(path, bytes);
                if (map) map->assetPathReverseLookupList.push_back({path, spec.name});
            }
            auto archive = writer.Finish();
            ASSERT_TRUE(archive.ok());
            ASSERT_TRUE(engine::WriteFileAtomically(SetFolder(set) / spec.name, *archive).ok());
            const std::string hash = engine::ContentHash(*archive);
            m_hashes[spec.name] = hash;
            m_sizes[spec.name] = static_cast<std::int32_t>(archive->size());
            entries.push_back({spec.name, hash, spec.dependencies, {}});
        }
        auto manifest = engine::BundleManifest::Make(std::move(entries));
        ASSERT_TRUE(manifest.ok()) << manifest.error().message;
        engine::BundleWriter writer;
        writer.Add(std::string(engine::BundleManifest::EntryName),
                   Text(base::DumpJson(manifest->ToJson())));
        if (bundles.empty()) {
            // An empty set still has a manifest bundle.
        }
        auto archive = writer.Finish();
        ASSERT_TRUE(archive.ok());
        ASSERT_TRUE(engine::WriteFileAtomically(SetFolder(set) / "Android", *archive).ok());
    }

    std::filesystem::path m_root;
    std::vector<BundleSpec> m_outGame;
    std::vector<BundleSpec> m_inGame;
    std::map<std::string, std::int32_t> m_sizes;
    std::map<std::string, std::string> m_hashes;
};

// A player on a virtual clock whose "System" scene holds the text tables, a plain save store,
// the web API manager and the overlays; the bundle service is reset and caches under `folder`.
class BundleTestWorld {
public:
    // `addToSystem` adds objects to the system scene; `registerScenes` registers more scenes
    // before the system scene starts.
    explicit BundleTestWorld(const std::filesystem::path& folder,
                             std::function<void(engine::Scene&)> addToSystem = {},
                             std::function<void(engine::SceneManager&)> registerScenes = {})
        : player(std::make_unique<engine::VirtualClock>()) {
        SceneController::ResetInstance();
        AssetBundleManager::ResetForTesting();
        engine::Application::SetFolders({(folder / "data").string(), (folder / "cache").string(),
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        engine::WebRequestPump* pump = &GiveRequestPump(player);
        player.sceneManager().RegisterScene("System", [addToSystem, pump](engine::Scene& scene) {
            engine::GameObject& managers = scene.CreateRoot("Managers");
            SaveSettings settings;
            settings.filePath = "SaveData";
            settings.fileName = "test";
            managers.CreateChild("UserDataManager")
                .AddComponent<UserDataManager>()
                .Configure(settings);
            managers.CreateChild("TextTableManager")
                .AddComponent<External::TextTableManager>()
                .settings = {{engine::SystemLanguage::Japanese, {"text/ja.json"}}};
            managers.CreateChild("WebAPIManager").AddComponent<WebAPIManager>().SetTransport(pump);
            engine::GameObject& canvas = scene.CreateRoot("UICanvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<engine::ui::CanvasScaler>();
            BuildSystemOverlays(canvas);
            if (addToSystem) addToSystem(scene);
        });
        if (registerScenes) registerScenes(player.sceneManager());
        player.Start("System");
    }
    ~BundleTestWorld() {
        AssetBundleManager::ResetForTesting();
        SceneController::ResetInstance();
    }

    void Connect(const std::string& origin, const std::string& caFile) {
        WebAPIManager::instance()->Configure(origin, caFile);
        AssetBundleManager::Setup(origin);
    }

    WebAPIManager& api() { return *WebAPIManager::instance(); }
    UserDataManager& store() { return *UserDataManager::instance(); }

    // Runs a routine on the web API manager's object and frames until it ends and `done`
    // holds (or a few seconds of real time pass: the transfers are real).
    bool Run(engine::Routine routine, const std::function<bool()>& done = {}) {
        return RunRoutine(player, api(), std::move(routine), done, 1);
    }
    std::uint64_t Start(engine::Routine routine) { return api().StartRoutine(std::move(routine)); }
    bool IsRunning(std::uint64_t id) { return api().isRoutineRunning(id); }

    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 10.0) {
        return RunFramesUntil(player, predicate, realSeconds, 1);
    }

    base::CapturingLogSink log;
    engine::Player player;
};

// A fresh temporary folder per test, removed by the caller.
inline std::filesystem::path BundleTestFolder(const std::string& tag) { return TestFolder(tag); }

}  // namespace game::testing
