/*
 * Checks the cache's display order, empty keys and unloading with a loader whose arrivals the test
 * controls. Each load is a routine that waits until its key is marked as arrived, and Arrive marks
 * a key and runs frames so the waiting routine can finish. The display callback records keys in
 * the order shown.
 */
#include "game/hub/CharacterPictureCache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"

namespace game {
namespace {

// Loads that arrive when the test says so, in any order: the resource loader stands aside so
// that the order of arrivals can be chosen.
class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest() : player(std::make_unique<engine::VirtualClock>()) {
        player.sceneManager().RegisterScene("Test", [this](engine::Scene& scene) {
            owner = &scene.CreateRoot("Owner").AddComponent<engine::Component>();
        });
        // Starting the scene sets `owner`, which the cache's constructor dereferences just below,
        // so the order matters.
        player.Start("Test");
        cache = std::make_unique<CharacterPictureCache>(
            *owner, [this](const std::string& key, const engine::ui::Sprite&) {
                shown.push_back(key);
            });
        cache->SetLoader([this](std::string key, std::function<void(engine::ui::Sprite)> onLoaded,
                                std::function<void()>) { return CoLoad(key, std::move(onLoaded)); });
    }

    engine::Routine CoLoad(std::string key, std::function<void(engine::ui::Sprite)> onLoaded) {
        // Counts loads actually begun, which shows whether two requests shared one.
        ++requested[key];
        std::function<bool()> hasArrived = [this, key] { return arrived.count(key) != 0; };
        co_await engine::Until(std::move(hasArrived));
        // An empty sprite is enough, since the tests look only at keys.
        onLoaded(engine::ui::Sprite{});
    }

    void Arrive(const std::string& key) {
        // The mark is never cleared, so a later load of the same key would finish without another
        // call.
        arrived[key] = true;
        player.RunFrames(2);
    }

    base::CapturingLogSink log;
    engine::Player player;
    engine::Component* owner = nullptr;
    std::unique_ptr<CharacterPictureCache> cache;
    std::map<std::string, int> requested;
    std::map<std::string, bool> arrived;
    std::vector<std::string> shown;
};

TEST_F(PictureCacheTest, OnlyTheKeyWantedLastIsShownWhateverTheOrderOfArrivals) {
    cache->Show("Beast");
    cache->Preload("Human");
    cache->Show("Human");  // the player switched before either arrived
    Arrive("Human");
    // Beast is no longer wanted, so it goes into the cache without reaching `shown`.
    Arrive("Beast");
    EXPECT_EQ(shown, std::vector<std::string>{"Human"});
    EXPECT_EQ(cache->displayedKey(), "Human");
    EXPECT_TRUE(cache->IsCached("Beast"));
    // Show joined the load that Preload had begun, so the loader ran once for this key.
    EXPECT_EQ(requested["Human"], 1);
    // A cached form shows at once.
    cache->Show("Beast");
    EXPECT_EQ(shown.back(), "Beast");
}

TEST_F(PictureCacheTest, AnEmptyKeyKeepsThePictureShown) {
    cache->Show("Human");
    Arrive("Human");
    cache->Preload("");
    cache->Show("");
    EXPECT_EQ(cache->displayedKey(), "Human");
    EXPECT_TRUE(cache->IsCached("Human"));
    // Preload and Show each log the warning once.
    EXPECT_EQ(log.Count("CharacterLoad : no picture key"), 2u);
}

TEST_F(PictureCacheTest, LoadsArrivingAfterUnloadAreDropped) {
    cache->Show("Human");
    cache->Preload("Beast");
    cache->Unload();
    // The routine still runs to its end and calls back, but its generation 0 no longer matches the
    // cache's 1.
    Arrive("Human");
    Arrive("Beast");
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(cache->isDisplayed());
    EXPECT_FALSE(cache->IsCached("Human"));
    EXPECT_FALSE(cache->IsCached("Beast"));
}

}  // namespace
}  // namespace game
