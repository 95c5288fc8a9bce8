// The common failure handler inside the real scenes: back to the boot scene, or not.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/define/GameErrorCode.h"
#include "game/net/WebAPIManager.h"
#include "game/testing/AppTestFixture.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"

namespace game {
namespace {

using testing::AppTest;

// The parameter is a result code. The TEST_F cases share this fixture but must not call GetParam,
// which is valid only inside TEST_P.
class ErrorProccessTest : public AppTest, public ::testing::WithParamInterface<int> {
protected:
    // Starts in the stand-in content scene with the system scene beneath it.
    void StartInOutGame() {
        player.Start("OutGame");
        ASSERT_TRUE(player.RunUntil([&] { return IsLoaded("System"); }, 20));
        player.RunFrames(30);
        ASSERT_EQ(SceneController::instance().currentSceneName(), "OutGame");
    }
    DialogOk& okDialog() { return *Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok); }
    // Waits for the dialog before invoking its button, then runs 120 frames so that a scene change
    // set off by the button can finish before the checks.
    void PressOkOnceOpen() {
        ASSERT_TRUE(player.RunUntil([&] { return okDialog().isOpen(); }, 120));
        okDialog().m_okButton->onClick.Invoke();
        player.RunFrames(120);
    }
};

TEST_P(ErrorProccessTest, TitleKindsReturnToBootFromAContentScene) {
    StartInOutGame();
    WebAPIManager::OnNetworkFailedCommon(GetParam(), "refused");
    PressOkOnceOpen();
    EXPECT_TRUE(IsLoaded("Boot"));
    EXPECT_FALSE(IsLoaded("OutGame"));
}

// GetReturnType gives Title for these codes, as for every value other than the transfer refusals
// and CoinNotEnough.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorProccessTest,
                         ::testing::Values(static_cast<int>(ErrorCode::Code::UserNotFound),
                                           static_cast<int>(ErrorCode::Code::MaintenanceInProgress),
                                           static_cast<int>(ErrorCode::Code::MaintenanceNotFound)));

// A Pass code still opens the dialog, but its button leaves the loaded scenes as they were.
TEST_F(ErrorProccessTest, PassKindsStayInTheScene) {
    StartInOutGame();
    WebAPIManager::OnNetworkFailedCommon(static_cast<int>(ErrorCode::Code::TransferInvalidCode),
                                         "wrong code");
    PressOkOnceOpen();
    EXPECT_TRUE(IsLoaded("OutGame"));
    EXPECT_FALSE(IsLoaded("Boot"));
}

// UserNotFound is a Title code, so it is the current scene and not the code that keeps the button
// from changing scenes here.
TEST_F(ErrorProccessTest, InTheBootSceneTheButtonOnlyCloses) {
    player.Start("System");
    ASSERT_TRUE(player.RunUntil([&] { return IsLoaded("Boot"); }, 20));
    player.RunFrames(30);
    // Drops the messages of the start-up, so the last check sees only what the failure caused.
    log.Clear();
    WebAPIManager::OnNetworkFailedCommon(static_cast<int>(ErrorCode::Code::UserNotFound), "gone");
    PressOkOnceOpen();
    EXPECT_FALSE(okDialog().isOpen());
    EXPECT_TRUE(IsLoaded("Boot"));
    // Boot would also count as loaded after an unload and reload, so the log is what shows that it
    // stayed.
    EXPECT_FALSE(log.Contains("Unloaded : Scenes/Boot"));
}

}  // namespace
}  // namespace game
