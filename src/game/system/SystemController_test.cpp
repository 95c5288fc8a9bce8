/*
 * Exercises start-up, scene switching and the permission wait on the whole application, stepping
 * it with the fixture's player. Results are read from the loaded scenes and from the log, whose
 * "Loaded" and "Unloaded" lines come from SceneController. The permission tests replace the
 * device's service with a fake whose answer each case selects.
 */
#include "game/system/SystemController.h"

#include <gtest/gtest.h>

#include "engine/platform/FakePermissionService.h"
#include "game/boot/BootController.h"
#include "game/system/Fade.h"
#include "game/system/RuntimePermissionHelper.h"
#include "game/testing/AppTestFixture.h"

namespace game {
namespace {

using testing::AppTest;
using testing::ContentController;

TEST_F(AppTest, StartingFromSystemLoadsBoot) {
    player.Start("System");
    EXPECT_TRUE(player.RunUntil([&] { return IsLoaded("Boot"); }, 10));
    // Gives Boot's controller time to become ready after its scene counts as loaded.
    player.RunFrames(2);

    EXPECT_TRUE(log.Contains("SystemController.CoInitialize - Start"));
    EXPECT_TRUE(log.Contains("SystemController.CoInitialize - End"));
    EXPECT_TRUE(
        log.Contains("Loaded : Scenes/Boot, isLoaded = True, IsValid() = True, "
                     "progress = 1"));
    EXPECT_EQ(SceneController::instance().currentSceneName(), "Boot");
    auto* boot = player.sceneManager().FindObjectOfType<BootController>();
    ASSERT_NE(boot, nullptr);
    EXPECT_TRUE(boot->isReady());
    // The debug canvas goes at start.
    EXPECT_EQ(player.sceneManager().FindObject("System/DebugUICanvas"), nullptr);
}

// The parameter is the name of the scene the application starts with.
class ContentStartTest : public AppTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ContentStartTest, LoadsSystemBeneathWithoutBoot) {
    const std::string first = GetParam();
    player.Start(first);
    EXPECT_TRUE(player.RunUntil([&] { return IsLoaded("System"); }, 10));
    player.RunFrames(10);

    EXPECT_EQ(SceneCount("System"), 1);
    EXPECT_EQ(SceneCount("Boot"), first == "Boot" ? 1 : 0);
    // Holds even when Boot is the first scene: the player started it directly, and this line is
    // logged only for loads made through SceneController::Load.
    EXPECT_FALSE(log.Contains("Loaded : Scenes/Boot"));
    EXPECT_TRUE(log.Contains("SystemController.CoInitialize - End"));
    // LoadSystem recorded the first scene as requested, which is what kept CoInitialize from
    // loading Boot.
    EXPECT_EQ(SceneController::instance().requestedSceneId(), SceneIdFromName(first));
    // Without a ContentController the scene must be Boot, so its own controller is checked
    // instead. A readyCount of 1 means System's later arrival did not ready the content twice.
    if (auto* content = player.sceneManager().FindObjectOfType<ContentController>()) {
        EXPECT_EQ(content->readyCount, 1);
    } else {
        auto* boot = player.sceneManager().FindObjectOfType<BootController>();
        ASSERT_NE(boot, nullptr);
        EXPECT_TRUE(boot->isReady());
    }
}

INSTANTIATE_TEST_SUITE_P(FirstScenes, ContentStartTest, ::testing::Values("Boot", "OutGame"));

// OutGame was never loaded through Load, so its name is known only because LoadSystem adopted it.
// Without that, UnloadCurrent would just warn and OutGame would stay loaded.
TEST_F(AppTest, SwitchFromAContentStartUnloadsThatScene) {
    player.Start("OutGame");
    player.RunFrames(5);
    SystemController* system = SystemController::instance();
    ASSERT_NE(system, nullptr);
    system->GotoBoot(system->CoUnloadCurrentScene());
    EXPECT_TRUE(player.RunUntil([&] { return IsLoaded("Boot"); }, 120));
    player.RunFrames(2);
    EXPECT_FALSE(IsLoaded("OutGame"));
    EXPECT_TRUE(log.Contains("Unloaded : Scenes/OutGame, isLoaded = False, IsValid() = False"));
}

TEST_F(AppTest, StandardSwitchFadesOutUnloadsAndLoads) {
    player.Start("System");
    player.RunUntil([&] { return IsLoaded("Boot"); }, 10);
    SystemController* system = SystemController::instance();
    system->GotoOutGame(system->CoUnloadCurrentScene());

    Fade* fade = Fade::instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isRunning);
    EXPECT_EQ(fade->type, Fade::Type::FadeOut);
    // The unload waits for the half-second fade.
    player.RunFor(0.4);
    // After 0.4 of the 0.5 seconds the fade is still running, so Boot must not have been unloaded
    // yet.
    EXPECT_TRUE(IsLoaded("Boot"));
    EXPECT_TRUE(player.RunUntil([&] { return IsLoaded("OutGame"); }, 60));
    // The unload routine ends before the load begins, so Boot is already gone when OutGame
    // appears.
    EXPECT_FALSE(IsLoaded("Boot"));
    EXPECT_TRUE(
        log.Contains("Unloaded : Scenes/Boot, isLoaded = False, IsValid() = False, progress = 1"));
    EXPECT_TRUE(log.Contains("Loaded : Scenes/OutGame, isLoaded = True"));
    EXPECT_EQ(SceneController::instance().currentSceneName(), "OutGame");
}

TEST_F(AppTest, SwitchWaitsForARunningLoad) {
    player.Start("System");
    // Boot's load is pending now; a switch asked for at once must wait for it.
    ASSERT_FALSE(SceneController::instance().isDone());
    SystemController::instance()->GotoOutGame();
    player.RunUntil([&] { return IsLoaded("OutGame"); }, 20);

    const auto entries = log.entries();
    // -1 means the line was not found. Both are asserted to be at least 0 before they are
    // compared, since a missing Boot line would otherwise pass as earlier: -1 is less than any
    // index.
    int bootAt = -1, outGameAt = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].message.starts_with("Loaded : Scenes/Boot")) bootAt = static_cast<int>(i);
        if (entries[i].message.starts_with("Loaded : Scenes/OutGame")) {
            outGameAt = static_cast<int>(i);
        }
    }
    ASSERT_GE(bootAt, 0);
    ASSERT_GE(outGameAt, 0);
    EXPECT_LT(bootAt, outGameAt);
    // GotoOutGame was called without an unload routine, so both scenes remain, once each.
    EXPECT_EQ(SceneCount("Boot"), 1);
    EXPECT_EQ(SceneCount("OutGame"), 1);
}

TEST_F(AppTest, SetUiActiveShowsAndHidesCameraAndCanvas) {
    player.Start("System");
    SystemController* system = SystemController::instance();
    system->SetUiActive(false);
    EXPECT_FALSE(system->m_uiCamera->activeSelf());
    EXPECT_FALSE(system->m_uiCanvas->activeSelf());
    system->SetUiActive(true);
    EXPECT_TRUE(system->m_uiCamera->activeSelf());
    EXPECT_TRUE(system->m_uiCanvas->activeSelf());
}

// The permission loop: how the player answers decides when the start-up goes on.
struct PermissionCase {
    const char* name;
    engine::FakePermissionService::RequestAnswer answer;
    bool grantLater;  // the player answers after a few seconds
    // True for Grant and for Deny: both count as an answer, so start-up goes on even when storage
    // is refused.
    bool bootLoadsAtOnce;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
    // instead of its raw bytes.
    friend void PrintTo(const PermissionCase& c, std::ostream* out) { *out << c.name; }
};

class PermissionTest : public AppTest, public ::testing::WithParamInterface<PermissionCase> {
protected:
    // Registers the scenes before the test body calls Start, so CoInitialize meets the fake in its
    // first permission check.
    PermissionTest() {
        // The System scene as the host builds it, with the device's permissions a fake.
        GameServices services;
        services.requests = &testing::GiveRequestPump(player);
        services.permissions = &permissions;
        RegisterGameScenes(player.sceneManager(), services);
    }
    engine::FakePermissionService permissions;
};

TEST_P(PermissionTest, StartUpWaitsForAnAnswer) {
    const PermissionCase& c = GetParam();
    const std::string storage = RuntimePermissionHelper::PermissionWriteExternalStorage;
    permissions.SetRequestAnswer(storage, c.answer);
    player.Start("System");
    // The request is made during Start itself, before any frame is run.
    ASSERT_EQ(permissions.requests().size(), 1u);
    EXPECT_EQ(permissions.requests()[0], std::vector<std::string>{storage});

    player.RunFrames(10);
    EXPECT_EQ(IsLoaded("Boot"), c.bootLoadsAtOnce);
    if (c.grantLater) {
        // Three seconds cover about six polls of 0.5 seconds; with the request ignored, none of
        // them may let start-up go on.
        player.RunFor(3.0);
        EXPECT_FALSE(IsLoaded("Boot"));
        EXPECT_FALSE(log.Contains("SystemController.CoInitialize - End"));
        // Nothing notifies the waiting routine; it sees the grant at its next poll, up to half a
        // second later.
        permissions.SetGranted(storage, true);
        EXPECT_TRUE(player.RunUntil([&] { return IsLoaded("Boot"); }, 60));
    }
    // Asked once only, however long the wait.
    EXPECT_EQ(permissions.requests().size(), 1u);
}

// The last argument names each test after its case, so the suffix reads Grant, Deny or Later
// instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Answers, PermissionTest,
    ::testing::Values(
        PermissionCase{"Grant", engine::FakePermissionService::RequestAnswer::Grant, false, true},
        PermissionCase{"Deny", engine::FakePermissionService::RequestAnswer::Deny, false, true},
        PermissionCase{"Later", engine::FakePermissionService::RequestAnswer::Ignore, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the duplicate component goes: the first Fade stays the instance, and the object AnotherFade
// is still found, without its Fade.
TEST_F(AppTest, SecondSingletonInALaterSceneIsDestroyed) {
    player.sceneManager().RegisterScene("Extra", [](engine::Scene& scene) {
        scene.CreateRoot("AnotherFade").AddComponent<Fade>();
    });
    player.Start("System");
    Fade* first = Fade::instance();
    player.sceneManager().LoadSceneAsync("Extra");
    player.RunFrames(3);
    EXPECT_TRUE(log.Contains("Fade is duplicated", base::Log::Level::Error));
    EXPECT_EQ(Fade::instance(), first);
    EXPECT_EQ(player.sceneManager().FindObject("Extra/AnotherFade")->GetComponent<Fade>(), nullptr);
}

}  // namespace
}  // namespace game
