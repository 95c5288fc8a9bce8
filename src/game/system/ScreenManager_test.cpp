/*
 * Drives the orientation rules against a fake screen, partly through the start-up of the System
 * scene and partly by calling the manager directly.
 */
#include "game/system/ScreenManager.h"

#include <gtest/gtest.h>

#include "engine/platform/FakeScreenService.h"
#include "game/testing/AppTestFixture.h"

namespace game {
namespace {

class ScreenManagerTest : public testing::AppTest {
protected:
    // Runs before each test body starts the player, so the System scene is built with the fake
    // already in its services.
    ScreenManagerTest() {
        // The System scene as the host builds it, with the device's screen a fake.
        GameServices services;
        services.requests = &testing::GiveRequestPump(player);
        services.screen = &screen;
        RegisterGameScenes(player.sceneManager(), services);
    }
    engine::FakeScreenService screen;
};

// No frame is run after Start: the orientation is set before start-up first has to wait.
TEST_F(ScreenManagerTest, StartUpTurnsAPortraitScreenToLandscape) {
    screen.SetOrientation(engine::ScreenOrientation::Portrait);
    player.Start("System");
    EXPECT_EQ(screen.orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_TRUE(screen.isAutoRotation());
    EXPECT_FALSE(screen.allowed().portrait);
    EXPECT_FALSE(screen.allowed().portraitUpsideDown);
    EXPECT_TRUE(screen.allowed().landscapeLeft);
    EXPECT_TRUE(screen.allowed().landscapeRight);
    EXPECT_FALSE(ScreenManager::instance()->isScreenOrientationPortrait());
}

// An empty fixedOrientations() shows that no orientation was forced; LandscapeRight survives and
// only automatic rotation is switched on.
TEST_F(ScreenManagerTest, LandscapeLeavesALandscapeScreenAsItIs) {
    screen.Turn(engine::ScreenOrientation::LandscapeRight);
    player.Start("System");
    EXPECT_EQ(screen.orientation(), engine::ScreenOrientation::LandscapeRight);
    EXPECT_TRUE(screen.fixedOrientations().empty());
    EXPECT_TRUE(screen.isAutoRotation());
}

// Goes to portrait and back. Fixing portrait ends automatic rotation, and the return must force
// LandscapeLeft, the last entry recorded.
TEST_F(ScreenManagerTest, PortraitFixesThePortraitOrientation) {
    player.Start("System");
    ScreenManager* manager = ScreenManager::instance();
    manager->SetScreenOrientationPortrait();
    EXPECT_TRUE(manager->isScreenOrientationPortrait());
    EXPECT_FALSE(screen.isAutoRotation());
    manager->SetScreenOrientationLandscape();
    EXPECT_FALSE(manager->isScreenOrientationPortrait());
    EXPECT_EQ(screen.fixedOrientations().back(), engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace
}  // namespace game
