// Bundle delivery against the real game server serving a content folder of real bundles.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/BundleCache.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Texture.h"
#include "engine/ui/OffscreenTarget.h"
#include "game/bundles/ResourceLoader.h"
#include "game/testing/BundleTestWorld.h"
#include "game/testing/LocalServer.h"

namespace game {
namespace {

// Whether the cache holds that copy once the stores under way have ended.
bool IsCached(const std::string& name, const std::string& hash) {
    AssetBundleManager::WaitForCacheWrites();
    return AssetBundleManager::cache().Has(name, hash);
}

using Manager = AssetBundleManager;
using testing::BundleTestWorld;
using testing::LocalServer;
using testing::SampleContent;

class AssetBundleServerTest : public ::testing::Test {
protected:
    AssetBundleServerTest()
        : folder(testing::BundleTestFolder("bundles-server")),
          content(folder / "content"),
          m_world(std::make_unique<BundleTestWorld>(folder / "game")),
          world(*m_world) {
        content.Write();
        server = std::make_unique<LocalServer>(
            folder / "server", std::vector<std::string>{"--content", content.root().string(),
                                                        "--access-log", AccessLogPath()});
        EXPECT_TRUE(server->ok());
        world.Connect(server->origin(), server->caFile());
    }
    ~AssetBundleServerTest() override {
        // The game's kept-alive connections go first, so the server stops at once.
        m_world.reset();
        server.reset();
        std::filesystem::remove_all(folder);
    }

    std::string AccessLogPath() const { return (folder / "access.log").string(); }

    // Paths of every bundle request the server has logged so far. A health request goes last
    // and its line is awaited, so every earlier line has been written.
    std::vector<std::string> BundleRequests() {
        ++m_healthChecks;
        auto request = engine::WebRequest::Get(server->origin() + "/healthz");
        request->SetCaFile(server->caFile());
        EXPECT_TRUE(request->Send(world.api().pump()).ok());
        EXPECT_TRUE(world.RunUntil([&] { return request->isDone(); }));
        std::vector<std::string> paths;
        const bool flushed = world.RunUntil([&] {
            paths.clear();
            size_t health = 0;
            std::ifstream in(AccessLogPath());
            std::string line;
            while (std::getline(in, line)) {
                if (line.find("\"GET /healthz\"") != std::string::npos) ++health;
                const size_t start = line.find("\"GET /AssetBundle/");
                if (start == std::string::npos) continue;
                const size_t end = line.find('"', start + 1);
                paths.push_back(line.substr(start + 5, end - start - 5));
            }
            return health >= m_healthChecks;
        });
        EXPECT_TRUE(flushed);
        return paths;
    }
    std::vector<std::string> NewBundleRequests() {
        auto all = BundleRequests();
        std::vector<std::string> fresh(all.begin() + static_cast<long>(m_seen), all.end());
        m_seen = all.size();
        return fresh;
    }

    // The boot's pass: manifests and map, then both sets with the running byte total.
    struct Pass {
        std::vector<float> progress;
        bool ended = false;
    };
    Pass DownloadEverything() {
        Pass pass;
        EXPECT_TRUE(world.Run(Manager::DownLoadManifestRelated(nullptr)));
        EXPECT_FALSE(Manager::isErrorCode());
        const double total = static_cast<double>(Manager::GetDownloadAssetBundleSizeInByte());
        auto running = std::make_shared<std::int64_t>(0);
        auto onProgress = [&pass, running, total](int bytes, bool complete) {
            pass.progress.push_back(static_cast<float>((*running + bytes) / total));
            if (complete) *running += bytes;
        };
        EXPECT_TRUE(world.Run(Manager::DownLoadAssetBundleOutGame(nullptr, onProgress)));
        EXPECT_FALSE(Manager::isErrorCode());
        EXPECT_TRUE(world.Run(Manager::DownloadAssetBundleInGame(nullptr, onProgress)));
        EXPECT_FALSE(Manager::isErrorCode());
        Manager::UpdateCachedResourceVersion();
        pass.ended = true;
        return pass;
    }

    std::filesystem::path folder;
    SampleContent content;
    std::unique_ptr<BundleTestWorld> m_world;
    BundleTestWorld& world;
    std::unique_ptr<LocalServer> server;

private:
    size_t m_healthChecks = 0;
    size_t m_seen = 0;
};

const std::vector<std::string> ManifestsAndMap = {
    "/AssetBundle/1.0/Android/OutGame/Android", "/AssetBundle/1.0/Android/InGame/Android",
    "/AssetBundle/1.0/Android/OutGame/AssetBundleMap.json"};

std::vector<std::string> With(std::vector<std::string> list, std::vector<std::string> more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

TEST_F(AssetBundleServerTest, FirstPassFetchesEveryBundleAndLaterPassesOnlyWhatChanged) {
    ASSERT_TRUE(Manager::IsDownloadAssetBundle());
    const Pass first = DownloadEverything();
    ASSERT_FALSE(first.progress.empty());
    for (size_t i = 1; i < first.progress.size(); ++i) {
        EXPECT_GE(first.progress[i], first.progress[i - 1]) << i;
    }
    EXPECT_FLOAT_EQ(first.progress.back(), 1.0f);
    EXPECT_EQ(world.store().configData().resourceVersion, "1.0");
    EXPECT_FALSE(Manager::IsDownloadAssetBundle());
    // The manifests and the map first, in turn; the bundles of a set travel together, so the
    // server sees them in any order.
    std::vector<std::string> fetched = NewBundleRequests();
    ASSERT_GE(fetched.size(), ManifestsAndMap.size());
    std::sort(fetched.begin() + static_cast<long>(ManifestsAndMap.size()), fetched.end());
    EXPECT_EQ(fetched, With(ManifestsAndMap, {"/AssetBundle/1.0/Android/InGame/story_chara",
                                              "/AssetBundle/1.0/Android/OutGame/chara_zaz",
                                              "/AssetBundle/1.0/Android/OutGame/common",
                                              "/AssetBundle/1.0/Android/OutGame/mypage_bg"}));
    EXPECT_EQ(Manager::loadedBundleCount(), 0u);

    // Everything cached with its hash: only the manifests and the map travel.
    DownloadEverything();
    EXPECT_EQ(NewBundleRequests(), ManifestsAndMap);

    // A changed picture changes one bundle's hash: that bundle alone travels, and its old copy
    // leaves the cache.
    const std::string oldHash = content.hashes().at("mypage_bg");
    content.outGame()[2].assets["Assets/Pictures/Bg/MyPageBg-Noon.png"] =
        testing::PngOf(64, 36, {250, 160, 90, 255});
    content.Write();
    const std::string newHash = content.hashes().at("mypage_bg");
    ASSERT_NE(oldHash, newHash);
    DownloadEverything();
    EXPECT_EQ(NewBundleRequests(),
              With(ManifestsAndMap, {"/AssetBundle/1.0/Android/OutGame/mypage_bg"}));
    EXPECT_FALSE(IsCached("mypage_bg", oldHash));
    EXPECT_TRUE(IsCached("mypage_bg", newHash));

    // After a cache clear the question comes again and every bundle travels again.
    Manager::ClearCache();
    EXPECT_TRUE(world.log.Contains("CacheClear!"));
    EXPECT_TRUE(Manager::IsDownloadAssetBundle());
    DownloadEverything();
    EXPECT_EQ(NewBundleRequests().size(), ManifestsAndMap.size() + 4);
}

TEST_F(AssetBundleServerTest, LoadAssetReadsTheCachedBundleWithoutATransfer) {
    DownloadEverything();
    NewBundleRequests();
    auto target =
        engine::ui::OffscreenTarget::Create(32, 32, engine::ui::OffscreenTarget::Text::None);
    ASSERT_TRUE(target.ok());
    Manager::SetRenderer(&(*target)->renderer());

    // By key, through the asset path table's row.
    ResourceLoader::instance().SetAssetPathLookup(
        [](std::string_view key) -> std::optional<std::string> {
            if (key == "Chara-Zaz-Beast-MyPage")
                return "Assets/Pictures/Chara/Zaz_Beast_MyPage.png";
            return std::nullopt;
        });
    std::shared_ptr<const engine::Texture> texture;
    bool failed = false;
    ASSERT_TRUE(world.Run(ResourceLoader::LoadAssetAsync<std::shared_ptr<const engine::Texture>>(
        "Chara-Zaz-Beast-MyPage",
        [&](std::shared_ptr<const engine::Texture> loaded) { texture = std::move(loaded); },
        [&] { failed = true; }, true)));
    ASSERT_TRUE(texture);
    EXPECT_FALSE(failed);
    EXPECT_EQ(texture->width(), 24);
    EXPECT_EQ(texture->height(), 32);
    // Auto delete: the bundle and its dependency have left memory; the texture stays.
    EXPECT_EQ(Manager::loadedBundleCount(), 0u);

    // A key the table lacks: the error callback, nothing loaded.
    bool keyMissing = false;
    ASSERT_TRUE(world.Run(ResourceLoader::LoadAssetAsync<engine::Bitmap>(
        "Chara-Nobody", [&](engine::Bitmap) { FAIL(); }, [&] { keyMissing = true; }, true)));
    EXPECT_TRUE(keyMissing);
    ResourceLoader::instance().SetAssetPathLookup({});

    // A path the map lacks, and an entry that is not a picture: NotFoundData, no request.
    for (const char* path :
         {"Assets/Pictures/Chara/Nobody.png", "Assets/Pictures/Chara/Zaz_Notes.txt"}) {
        bool error = false;
        bool success = false;
        ASSERT_TRUE(world.Run(Manager::LoadAsset<engine::Bitmap>(
            path, [&](engine::Bitmap) { success = true; }, [&] { error = true; }, true)));
        EXPECT_TRUE(error) << path;
        EXPECT_FALSE(success) << path;
        EXPECT_EQ(Manager::errorCode(), Manager::ErrorCode::NotFoundData) << path;
    }
    EXPECT_TRUE(NewBundleRequests().empty());
    Manager::SetRenderer(nullptr);
    texture.reset();
}

}  // namespace
}  // namespace game
