/*
 * Checks the life of a singleton component inside a player: first lookup, a duplicate from a
 * second scene, a missing instance and an unload. A counter in the test component shows how often
 * initialization ran. The stored instance is static and shared by the tests, so a test relies on
 * the previous player's component having been forgotten.
 */
#include "game/External/SingletonComponent.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"

namespace External {
namespace {

class CounterManager : public SingletonComponent<CounterManager> {
public:
    int initializations = 0;

protected:
    void Initialize() override { ++initializations; }
};

class SingletonComponentTest : public testing::Test {
protected:
    SingletonComponentTest() : player(std::make_unique<engine::VirtualClock>()) {
        player.sceneManager().RegisterScene("System", [](engine::Scene& scene) {
            scene.CreateRoot("Managers").AddComponent<CounterManager>();
        });
        player.sceneManager().RegisterScene("Later", [](engine::Scene& scene) {
            scene.CreateRoot("Copy").AddComponent<CounterManager>();
        });
    }
    engine::Player player;
    base::CapturingLogSink log;
};

TEST_F(SingletonComponentTest, FirstComponentWinsAndInitializesOnce) {
    player.Start("System");
    CounterManager* first = CounterManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->initializations, 1);

    player.sceneManager().LoadSceneAsync("Later");
    // Scene loading is asynchronous, so frames must run before the copy exists and removes itself.
    player.RunFrames(3);
    EXPECT_TRUE(log.Contains("CounterManager is duplicated", base::Log::Level::Error));
    EXPECT_EQ(CounterManager::instance(), first);
    EXPECT_EQ(first->initializations, 1);
    // Only the component is destroyed; its object stays in the scene.
    EXPECT_EQ(player.sceneManager().FindObject("Later/Copy")->GetComponent<CounterManager>(),
              nullptr);
}

TEST_F(SingletonComponentTest, MissingInstanceLogsNothingFound) {
    // No Start() here, so no scene holds a component.
    EXPECT_EQ(CounterManager::instance(), nullptr);
    EXPECT_TRUE(log.Contains("CounterManager is nothing", base::Log::Level::Error));
}

TEST_F(SingletonComponentTest, UnloadingTheSceneForgetsTheInstance) {
    player.Start("System");
    ASSERT_NE(CounterManager::instance(), nullptr);
    player.sceneManager().UnloadSceneAsync("System");
    player.RunFrames(3);
    // exists() also searches the scenes, so false means that both the stored pointer and the
    // component are gone.
    EXPECT_FALSE(CounterManager::exists());
}

}  // namespace
}  // namespace External
