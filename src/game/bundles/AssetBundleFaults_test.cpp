// Bundle delivery against a loopback peer that serves a content folder and fails on demand.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/assets/BundleCache.h"
#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"
#include "engine/net/testing/TestPeer.h"
#include "engine/render/Bitmap.h"
#include "game/bundles/ResourceLoader.h"
#include "game/system/SceneController.h"
#include "game/testing/BundleTestWorld.h"

namespace game {
namespace {

// Whether the cache holds that copy once the stores under way have ended.
bool IsCached(const std::string& name, const std::string& hash) {
    // A store may still be under way when a pass or a load has ended, so asking the cache without
    // this wait could miss a copy.
    AssetBundleManager::WaitForCacheWrites();
    return AssetBundleManager::cache().Has(name, hash);
}

using engine::TestPeer;
using Manager = AssetBundleManager;
using testing::BundleTestWorld;
using testing::SampleContent;

// Both the start of a request target and, without the leading slash, the folder below the content
// root where the peer finds the file.
constexpr const char* OutGame = "/AssetBundle/1.0/Android/OutGame/";
constexpr const char* InGame = "/AssetBundle/1.0/Android/InGame/";

// Serves the content folder; a path named in `failures` answers 500 that many times.
class ContentPeer {
public:
    explicit ContentPeer(std::filesystem::path root) : m_root(std::move(root)) {
        auto started = TestPeer::Start();
        EXPECT_TRUE(started.ok());
        m_peer = std::move(started).value();
        // The handler keeps a pointer to this object, so the object must stay where it is while
        // the peer runs.
        m_peer->SetHandler([this](const TestPeer::Request& request) { return Serve(request); });
    }
    // Stopped by hand because the lock, the condition and the failure counts that Serve uses are
    // declared after m_peer and would be destroyed before it.
    ~ContentPeer() { m_peer->Stop(); }

    TestPeer& peer() { return *m_peer; }
    // A positive count is used up one request at a time, a negative one fails for good, and 0
    // serves the file again. A new call replaces what was left of the old count.
    void FailTimes(const std::string& path, int times) {
        std::lock_guard lock(m_mutex);
        m_failures[path] = times;
    }
    // The answer for `held` waits until `first` has been answered (five seconds at most) and a
    // moment longer, so that it arrives last.
    void HoldUntilAnswered(const std::string& held, const std::string& first) {
        std::lock_guard lock(m_mutex);
        m_held = held;
        m_first = first;
        // Cleared so that the hold works afresh each time; a test that runs several passes must
        // call this before each of them.
        m_answeredFirst = false;
    }
    // Request targets so far.
    std::vector<std::string> targets() const {
        std::vector<std::string> list;
        for (const auto& request : m_peer->requests()) list.push_back(request.target);
        return list;
    }

private:
    // Holds, marks and failures are settled under the lock; the file is read after it is released,
    // so reading does not block other requests.
    TestPeer::Response Serve(const TestPeer::Request& request) {
        {
            std::unique_lock lock(m_mutex);
            if (request.target == m_held) {
                // The wait gives up the lock, which lets the request for the first path get in and
                // set the flag. If that path was answered earlier, the flag is already set and the
                // wait ends at once.
                m_answered.wait_for(lock, std::chrono::seconds(5), [&] { return m_answeredFirst; });
                // Time for the first answer to reach the client before this one.
                m_answered.wait_for(lock, std::chrono::milliseconds(20));
            }
            // The flag is set before the answer is returned and sent, which is why the held
            // request waits a little longer after seeing it.
            if (request.target == m_first) {
                m_answeredFirst = true;
                m_answered.notify_all();
            }
            auto found = m_failures.find(request.target);
            // With a count of 1, the first request gets 500 and lowers it to 0, and the next one
            // falls through to the file. A count of -1 is not lowered and so stays in force.
            if (found != m_failures.end() && found->second != 0) {
                if (found->second > 0) --found->second;
                return {500, {}, "failed on purpose\n"};
            }
        }
        // The leading slash has to go: joining an absolute path to m_root would replace the root
        // instead of extending it.
        auto bytes = engine::ReadFileBytes(m_root / request.target.substr(1));
        if (!bytes) return {404, {}, "not here\n"};
        return {200,
                {{"Content-Type", "application/octet-stream"}},
                std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size())};
    }

    std::filesystem::path m_root;
    std::unique_ptr<TestPeer> m_peer;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::map<std::string, int> m_failures;
    std::string m_held;
    std::string m_first;
    bool m_answeredFirst = false;
};

// Gives each test a content folder, a peer that serves it and a game world connected to that peer.
// The cache starts without the sample bundles, so the tests can tell from the peer's request list
// what was really fetched.
class AssetBundleFaultTest : public ::testing::Test {
protected:
    AssetBundleFaultTest()
        : folder(testing::BundleTestFolder("bundles-faults")),
          content(folder / "content"),
          peer(content.root()),
          world(folder / "game") {
        // The files have to exist before a test asks for the manifests.
        content.Write();
        world.Connect(peer.peer().origin(), "");
    }
    ~AssetBundleFaultTest() override { std::filesystem::remove_all(folder); }

    bool LoadManifests() {
        // Both results count: a pass that fails still runs to its end, and only the error code
        // tells that it went wrong.
        const bool ran = world.Run(Manager::DownLoadManifestRelated(nullptr));
        return ran && !Manager::isErrorCode();
    }

    // The order of these four matters: content is built in the folder, the peer takes the
    // content's root, and the world is destroyed first, while the peer still answers.
    std::filesystem::path folder;
    SampleContent content;
    ContentPeer peer;
    BundleTestWorld world;
};

TEST_F(AssetBundleFaultTest, RetryAfterAHalfWayFailureFetchesOnlyThatBundleAndGoesOn) {
    ASSERT_TRUE(LoadManifests());
    // One failure only, so the repeated request succeeds.
    peer.FailTimes(std::string(OutGame) + "chara_zaz", 1);
    int errors = 0;
    std::vector<std::pair<int, bool>> progress;
    ASSERT_TRUE(world.Run(Manager::DownLoadAssetBundleOutGame(
        [&] {
            ++errors;
            // Asking for the retry inside the callback is what keeps the pass going.
            Manager::Retry();
        },
        [&](int bytes, bool complete) { progress.emplace_back(bytes, complete); })));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(Manager::isErrorCode());
    // The retry request has been used up by the pass and does not leak into the next one.
    EXPECT_FALSE(Manager::isRetry());
    // The three bundles travel at once; the failed one alone is asked for again, last.
    const auto targets = peer.targets();
    // The first three requests were the two manifests and the size map.
    std::vector<std::string> bundles(targets.begin() + 3, targets.end());
    // Three bundles plus one repeat.
    ASSERT_EQ(bundles.size(), 4u);
    EXPECT_EQ(bundles.back(), std::string(OutGame) + "chara_zaz");
    std::sort(bundles.begin(), bundles.end());
    EXPECT_EQ(bundles, (std::vector<std::string>{
                           std::string(OutGame) + "chara_zaz", std::string(OutGame) + "chara_zaz",
                           std::string(OutGame) + "common", std::string(OutGame) + "mypage_bg"}));
    EXPECT_TRUE(world.log.Contains("error:", base::Log::Level::Error));
    // Each bundle that arrived reported its full size once, in the order they arrived.
    std::vector<int> completed;
    for (const auto& [bytes, complete] : progress) {
        if (complete) completed.push_back(bytes);
    }
    // The arrival order is not fixed, so both lists are sorted before they are compared.
    std::sort(completed.begin(), completed.end());
    std::vector<int> sizes{content.sizes().at("common"), content.sizes().at("chara_zaz"),
                           content.sizes().at("mypage_bg")};
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(completed, sizes);
    // What is on its way counts too: the bar never goes back.
    int done = 0, shown = 0;
    // A report that is not complete gives the bytes under way on top of the finished bundles. With
    // 100 bytes done and 30 under way the bar stands at 130; when a further bundle of 50
    // completes, done becomes 150, and the next such report must still not fall below 130.
    for (const auto& [bytes, complete] : progress) {
        if (complete) {
            done += bytes;
        } else {
            EXPECT_GE(done + bytes, shown);
            shown = done + bytes;
        }
    }
    for (const char* name : {"common", "chara_zaz", "mypage_bg"}) {
        EXPECT_TRUE(IsCached(name, content.hashes().at(name))) << name;
    }
}

TEST_F(AssetBundleFaultTest, WithoutAnErrorCallbackTheFirstFailureEndsThePass) {
    ASSERT_TRUE(LoadManifests());
    // Fails in every pass, since a negative count does not run out.
    peer.FailTimes(std::string(OutGame) + "common", -1);
    // Whether a cache write outlives its pass is a race, so a few passes, each into an empty
    // cache, with one bundle arriving after the failure.
    for (int pass = 0; pass < 4; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        // Makes sure that one bundle succeeds after the failure was answered, the case in which a
        // late success could hide the error or leave a write behind.
        peer.HoldUntilAnswered(std::string(OutGame) + "mypage_bg", std::string(OutGame) + "common");
        // The peer's list grows over all passes, so each pass looks only at what was added after
        // this point.
        const size_t before = peer.targets().size();
        ASSERT_TRUE(world.Run(Manager::DownLoadAssetBundleOutGame(nullptr, nullptr)));
        // The bundles already on their way arrive (and succeed) after the failure; the pass
        // still ends failed, and nothing is asked for again.
        EXPECT_EQ(Manager::errorCode(), Manager::ErrorCode::NetworkError);
        const auto targets = peer.targets();
        EXPECT_EQ(targets.size(), before + 3);
        EXPECT_EQ(std::count(targets.begin() + static_cast<long>(before), targets.end(),
                             std::string(OutGame) + "common"),
                  1);
        // Once the pass has reported, what it fetched is in the cache and nothing is still
        // being written there: no waiting for the cache writes here.
        for (const char* name : {"chara_zaz", "mypage_bg"}) {
            // Asks the cache directly instead of through IsCached, whose wait would hide a write
            // that outlived the pass.
            EXPECT_TRUE(Manager::cache().Has(name, content.hashes().at(name))) << name;
        }
        for (const auto& item :
             std::filesystem::recursive_directory_iterator(Manager::cache().folder())) {
            EXPECT_EQ(item.path().filename().string().find(".tmp-"), std::string::npos)
                << item.path();
        }
        // Without this the next pass would find two bundles in the cache and ask for fewer than
        // three.
        Manager::ClearCache();
    }
}

// A failure of each of the three first requests: the callback runs, retry repeats only that
// item, and cancel ends the step with isCancel set.
class ManifestFaultTest : public AssetBundleFaultTest,
                          public ::testing::WithParamInterface<std::string> {};

// Runs the manifest step twice for each item: first the failure is answered with a retry, then the
// same failure with a cancel.
TEST_P(ManifestFaultTest, RetryRepeatsTheFailedItemAndCancelEnds) {
    const std::string failing = GetParam();
    peer.FailTimes(failing, 1);
    int errors = 0;
    ASSERT_TRUE(world.Run(Manager::DownLoadManifestRelated([&] {
        ++errors;
        Manager::Retry();
    })));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(Manager::isErrorCode());
    EXPECT_FALSE(Manager::isCancel());
    auto targets = peer.targets();
    // Three items and one repeat; the count below shows that the repeat was for the item that
    // failed.
    EXPECT_EQ(targets.size(), 4u);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), failing), 2);
    // The manifest and the size map are in place after the retry, whichever of the items had
    // failed.
    ASSERT_NE(Manager::GetInGameManifest(), nullptr);
    EXPECT_EQ(Manager::map().bundleSizeCount(), 4u);

    // The earlier failure was used up by the first run, so it has to be armed again.
    peer.FailTimes(failing, 1);
    ASSERT_TRUE(world.Run(Manager::DownLoadManifestRelated([] { Manager::Cancel(); })));
    EXPECT_TRUE(Manager::isCancel());
    targets = peer.targets();
    // The failed item is the last request on the list: after the cancel nothing more was asked
    // for.
    EXPECT_EQ(targets.back(), failing);
}

INSTANTIATE_TEST_SUITE_P(EachItem, ManifestFaultTest,
                         ::testing::Values(std::string(OutGame) + "Android",
                                           std::string(InGame) + "Android",
                                           std::string(OutGame) + "AssetBundleMap.json"));

TEST_F(AssetBundleFaultTest, ABundleMissingFromTheSizeMapCountsNothing) {
    // Writes the content again with this bundle left out of the size map, before the manifests are
    // read.
    content.Write({"chara_zaz"});
    ASSERT_TRUE(LoadManifests());
    EXPECT_EQ(Manager::GetDownloadAssetBundleSizeInByte(), content.totalBytes());
    std::int64_t sum = 0;
    ASSERT_TRUE(
        world.Run(Manager::DownLoadAssetBundleOutGame(nullptr, [&](int bytes, bool complete) {
            // Only complete reports are added, because the others repeat bytes of bundles still
            // under way.
            if (complete) sum += bytes;
        })));
    EXPECT_FALSE(Manager::isErrorCode());
    // The unlisted bundle adds nothing to the progress, yet the next check finds it in the cache:
    // a missing size does not stop the download.
    EXPECT_EQ(sum, content.sizes().at("common") + content.sizes().at("mypage_bg"));
    EXPECT_TRUE(IsCached("chara_zaz", content.hashes().at("chara_zaz")));
}

TEST_F(AssetBundleFaultTest, AnEmptySetEndsAtOnceWithoutProgress) {
    // The folder must be written again after the change and before the manifests are loaded, or
    // the client would still see the old set.
    content.inGame().clear();
    content.Write();
    ASSERT_TRUE(LoadManifests());
    const size_t before = peer.targets().size();
    int calls = 0;
    ASSERT_TRUE(
        world.Run(Manager::DownloadAssetBundleInGame(nullptr, [&](int, bool) { ++calls; })));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Manager::isErrorCode());
    EXPECT_EQ(peer.targets().size(), before);
}

TEST_F(AssetBundleFaultTest, ADamagedAnswerNeverReachesTheCache) {
    ASSERT_TRUE(LoadManifests());
    // The server now sends other bytes than the manifest's hash promises.
    content.outGame()[0].assets["Assets/Pictures/Common/Frame.png"] =
        testing::PngOf(9, 9, {1, 2, 3, 255});
    // Taken before the content is written again, so that it is the hash from the manifest the
    // client has already read.
    const std::string promised = content.hashes().at("common");
    content.Write();
    ASSERT_TRUE(world.Run(Manager::DownLoadAssetBundleOutGame(nullptr, nullptr)));
    // The answer itself was a 200, so the error comes from the content not matching its hash.
    EXPECT_EQ(Manager::errorCode(), Manager::ErrorCode::NetworkError);
    EXPECT_FALSE(IsCached("common", promised));
    // Not even under a temporary name: what was written as it arrived is gone.
    const auto folder = Manager::cache().folder() / "common";
    // Both outcomes are fine: the bundle's folder was not made, or it was made and emptied again.
    EXPECT_TRUE(!std::filesystem::exists(folder) || std::filesystem::is_empty(folder));
}

// Three loads run side by side and share bundles. Each asks for automatic unloading, so the first
// to end clears bundles while the others may still need theirs; all three must succeed all the
// same.
TEST_F(AssetBundleFaultTest, OverlappingLoadsFetchEachBundleOnceAndAllSucceed) {
    ASSERT_TRUE(LoadManifests());
    const size_t before = peer.targets().size();
    int loaded = 0;
    int failed = 0;
    std::vector<std::uint64_t> routines;
    for (const char* path :
         {"Assets/Pictures/Chara/Zaz_Beast_MyPage.png",
          "Assets/Pictures/Chara/Zaz_Human_MyPage.png", "Assets/Pictures/Bg/MyPageBg-Noon.png"}) {
        // Start only sets the routine going and gives its id, which lets the three overlap; Run
        // would finish one before the next began.
        routines.push_back(world.Start(Manager::LoadAsset<engine::Bitmap>(
            path, [&](engine::Bitmap image) { loaded += image.empty() ? 0 : 1; }, [&] { ++failed; },
            true)));
    }
    ASSERT_TRUE(world.RunUntil([&] {
        for (auto id : routines) {
            if (world.IsRunning(id)) return false;
        }
        return true;
    }));
    EXPECT_EQ(loaded, 3);
    EXPECT_EQ(failed, 0);
    auto targets = peer.targets();
    std::vector<std::string> fetched(targets.begin() + static_cast<long>(before), targets.end());
    std::sort(fetched.begin(), fetched.end());
    // Three assets, but one request for each bundle; common is there because other bundles depend
    // on it.
    EXPECT_EQ(fetched, (std::vector<std::string>{std::string(OutGame) + "chara_zaz",
                                                 std::string(OutGame) + "common",
                                                 std::string(OutGame) + "mypage_bg"}));
    EXPECT_EQ(Manager::loadedBundleCount(), 0u);
}

TEST_F(AssetBundleFaultTest, AListedSceneLoadsItsBundlesFirstAndReleasesThemAfterwards) {
    ASSERT_TRUE(LoadManifests());
    // A stub stands in for the real scene, since only the bundle loading around it matters here.
    world.player.sceneManager().RegisterScene(
        "OutGame", [](engine::Scene& scene) { scene.CreateRoot("OutGameStub"); });
    // Ties the scene's name to an asset path; the bundle that holds this asset is the one loaded
    // ahead of the scene.
    ResourceLoader::instance().SetAssetPathLookup(
        [](std::string_view key) -> std::optional<std::string> {
            if (key == "OutGame") return "Assets/Pictures/Chara/Zaz_Beast_MyPage.png";
            return std::nullopt;
        });
    const size_t before = peer.targets().size();
    ASSERT_TRUE(world.Run(SceneController::instance().Load(SceneId::OutGame)));
    // The loader is shared by the whole process, so the lookup is taken away again before it can
    // affect other tests.
    ResourceLoader::instance().SetAssetPathLookup({});
    EXPECT_EQ(SceneController::instance().currentSceneName(), "OutGame");
    const auto targets = peer.targets();
    // Not sorted, because the order is part of the check: the dependency comes before the bundle
    // that needs it.
    EXPECT_EQ(std::vector<std::string>(targets.begin() + static_cast<long>(before), targets.end()),
              (std::vector<std::string>{std::string(OutGame) + "common",
                                        std::string(OutGame) + "chara_zaz"}));
    EXPECT_EQ(Manager::loadedBundleCount(), 0u);
}

TEST_F(AssetBundleFaultTest, ADamagedCachedCopyIsDroppedAndFetchedAgain) {
    ASSERT_TRUE(LoadManifests());
    ASSERT_TRUE(world.Run(Manager::DownLoadAssetBundleOutGame(nullptr, nullptr)));
    const std::string hash = content.hashes().at("mypage_bg");
    ASSERT_TRUE(IsCached("mypage_bg", hash));
    const auto file = Manager::cache().PathOf("mypage_bg", hash);
    // Overwrites the cached file in place, so its name and hash still look right and only its
    // content is wrong.
    ASSERT_TRUE(engine::WriteFileAtomically(file, engine::AsBytes("not a bundle")).ok());
    const size_t before = peer.targets().size();
    ASSERT_TRUE(world.Run(Manager::DownLoadAssetBundleOutGame(nullptr, nullptr)));
    EXPECT_FALSE(Manager::isErrorCode());
    const auto targets = peer.targets();
    // The two intact copies are taken from the cache; only the damaged one is requested.
    EXPECT_EQ(std::vector<std::string>(targets.begin() + static_cast<long>(before), targets.end()),
              std::vector<std::string>{std::string(OutGame) + "mypage_bg"});
    EXPECT_TRUE(IsCached("mypage_bg", hash));
    EXPECT_TRUE(world.log.Contains("mypage_bg", base::Log::Level::Warning));
}

TEST_F(AssetBundleFaultTest, AnEmptyRootReadsTheBundlesOfTheReadOnlyDataFolder) {
    // Keeps the first two folders and points the third, the read-only data folder, at the sample
    // content.
    engine::Application::SetFolders({engine::Application::persistentDataPath(),
                                     engine::Application::temporaryCachePath(),
                                     content.root().string()});
    // Replaces the peer's address that the fixture had set.
    Manager::Setup("");
    EXPECT_EQ(Manager::GetAssetBundleUrlBaseForOutGame(),
              (content.root() / "AssetBundle/1.0/Android/OutGame").string());
    ASSERT_TRUE(LoadManifests());
    ASSERT_TRUE(world.Run(Manager::DownLoadAssetBundleOutGame(nullptr, nullptr)));
    EXPECT_FALSE(Manager::isErrorCode());
    // The peer is still running, so an empty list shows that no request went to it.
    EXPECT_TRUE(peer.targets().empty());
    EXPECT_TRUE(IsCached("chara_zaz", content.hashes().at("chara_zaz")));
}

}  // namespace
}  // namespace game
