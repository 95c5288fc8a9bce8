// The notification manager forwards to the run's notification service; the switch mirrors the
// setting for its views.
#include "game/story/LocalNotificationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/platform/DesktopNotificationService.h"
#include "engine/platform/FakeNotificationService.h"
#include "engine/platform/NotificationDisplay.h"
#include "game/app/GameScenes.h"
#include "game/story/NotificationController.h"

namespace game {
namespace {

// Starts a System scene that holds just the manager and the notification switch, with a service
// chosen by the test; null stands for a device without one.
class LocalNotificationManagerTest : public ::testing::Test {
protected:
    void Start(engine::NotificationService* configured) {
        player.sceneManager().RegisterScene("System", [configured](engine::Scene& scene) {
            // The service is assigned after AddComponent has returned, so the channel check below
            // passes only if Initialize runs later than that.
            scene.CreateRoot("LocalNotificationManager")
                .AddComponent<LocalNotificationManager>()
                .m_service = configured;
            scene.CreateRoot("Notification").AddComponent<NotificationController>();
        });
        player.Start("System");
    }

    base::CapturingLogSink log;
    engine::FakeNotificationService notifications;
    // Declared last and therefore destroyed first, while the fake service and the log that its
    // scene may use still exist.
    engine::Player player{std::make_unique<engine::VirtualClock>()};
};

TEST_F(LocalNotificationManagerTest, ForwardsTheFourOperationsToItsService) {
    Start(&notifications);
    LocalNotificationManager& manager = *LocalNotificationManager::instance();
    // The channel is there without a call from the test, which shows that starting the scene ran
    // Initialize.
    ASSERT_TRUE(notifications.channel().has_value());

    manager.Regist(90, "message", "title");
    ASSERT_EQ(notifications.history().size(), 1u);
    EXPECT_EQ(notifications.history()[0].title, "title");
    EXPECT_EQ(notifications.history()[0].text, "message");
    // 90 seconds arrive as 90000 ms. The two Advance calls below test both sides of that moment:
    // nothing is displayed at 89999, one notification at 90000.
    EXPECT_EQ(notifications.history()[0].delayMs, 90000);
    notifications.Advance(89999);
    EXPECT_TRUE(notifications.displayed().empty());
    notifications.Advance(1);
    EXPECT_EQ(notifications.displayed().size(), 1u);

    manager.Regist(5, "again", "title");
    manager.Regist(6, "and again", "title");
    // Two are pending here, so this shows that Cancel clears more than the latest one.
    manager.Cancel();
    EXPECT_TRUE(notifications.scheduled().empty());

    EXPECT_TRUE(manager.IsPermitted());
    // The manager keeps no copy of the permission, so a change in the service shows at the next
    // question.
    notifications.SetPermitted(false);
    EXPECT_FALSE(manager.IsPermitted());
    manager.OpenAppSetting();
    EXPECT_EQ(notifications.openSettingsCount(), 1);
}

// Stands in for the desktop's notification daemon; used from the service's worker only.
class RecordingDisplay : public engine::NotificationDisplay {
public:
    // Keeps a reference to the test's vector, which must therefore outlive the display. The
    // service owns the display, so the vector is declared before the service.
    explicit RecordingDisplay(std::vector<std::string>& shown) : m_shown(shown) {}
    bool Open(const std::string&) override { return true; }
    bool Show(const std::string& title, const std::string& text) override {
        // Title and text are joined so that one comparison checks both, as in "title: message".
        m_shown.push_back(title + ": " + text);
        return true;
    }
    void CloseAll() override {}

private:
    std::vector<std::string>& m_shown;
};

// Uses the real desktop service, so this test waits in real time: the virtual clock is not
// advanced and no frames are run.
TEST_F(LocalNotificationManagerTest, DesktopShowsTheNotificationAtItsMomentWithoutFrames) {
    std::vector<std::string> shown;
    engine::DesktopNotificationService desktop(std::make_unique<RecordingDisplay>(shown));
    Start(&desktop);
    LocalNotificationManager& manager = *LocalNotificationManager::instance();
    manager.Regist(1, "cancelled", "title");
    // Cancelled before its second is up. The next Regist has the same delay, so a notification
    // that survived the cancel would turn up at about the same time.
    manager.Cancel();
    manager.Regist(1, "message", "title");
    // No frame runs: the game is in the background.
    ASSERT_TRUE(desktop.WaitForDelivered(1, 5000));
    // A second delivery is waited for and must not come, which shows that the cancelled one is
    // gone and not merely late.
    EXPECT_FALSE(desktop.WaitForDelivered(2, 200));
    EXPECT_EQ(shown, (std::vector<std::string>{"title: message"}));
}

// Registers the game's own scenes in place of the fixture's small one, so the path from
// GameServices to the manager's field is tested as well.
TEST_F(LocalNotificationManagerTest, UsesTheHostsServiceWhenNoneIsConfigured) {
    // The host hands its service to the game's scenes; the System scene's builder passes it on.
    GameServices services;
    services.notifications = &notifications;
    RegisterGameScenes(player.sceneManager(), services);
    player.Start("System");
    LocalNotificationManager::instance()->Regist(1, "message", "title");
    EXPECT_EQ(notifications.history().size(), 1u);
}

// The calls must simply return with a null service; the only trace is the warning that Initialize
// logged at the start.
TEST_F(LocalNotificationManagerTest, WithoutAServiceDoesNothing) {
    Start(nullptr);
    LocalNotificationManager& manager = *LocalNotificationManager::instance();
    manager.Regist(1, "message", "title");
    manager.Cancel();
    manager.OpenAppSetting();
    EXPECT_FALSE(manager.IsPermitted());
    EXPECT_TRUE(log.Contains("no notification service", base::Log::Level::Warning));
}

TEST_F(LocalNotificationManagerTest, NotificationSwitchIsFollowedByItsViews) {
    Start(&notifications);
    NotificationController& controller = *player.sceneManager()
                                              .FindObject("System/Notification")
                                              ->GetComponent<NotificationController>();
    std::vector<bool> seen;
    auto subscription = controller.OnChangeUseAsObservable().Subscribe(
        [&](const bool& use) { seen.push_back(use); });
    controller.SetUse(false);
    controller.SetUse(false);
    controller.SetUse(true);
    // Three values from one subscription and three calls: true comes at once as the starting
    // value, the first false is a change, the second false is swallowed as no change, and the last
    // true is a change again.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(controller.use());
}

}  // namespace
}  // namespace game
