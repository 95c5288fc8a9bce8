// The download scene and its progress panel, driven through the system scene's switch against
// a loopback peer serving real bundles.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/testing/TestPeer.h"
#include "engine/platform/FakeScreenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/download/AssetBundleDownloadController.h"
#include "game/download/AssetBundleDownloadScene.h"
#include "game/download/DownloadProgressController.h"
#include "game/download/DownloadProgressView.h"
#include "game/system/Fade.h"
#include "game/system/SceneController.h"
#include "game/system/ScreenManager.h"
#include "game/system/SystemController.h"
#include "game/testing/BundleTestWorld.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOkCancel.h"

namespace game {
namespace {

using engine::TestPeer;
using Manager = AssetBundleManager;
using testing::BundleTestWorld;
using testing::SampleContent;

// `rate` is the input, `percent` the whole number expected in the text, and `slider` the expected
// bar position after clamping to 0..1.
struct PercentCase {
    float rate;
    int percent;
    float slider;
};

// Runs on a view built by hand with only a bar and a text; the caption, explanation and panel
// pointers stay null, which the view accepts.
class ProgressTextTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(ProgressTextTest, ShowsTheTruncatedPercentageAndAClampedBar) {
    const auto [rate, percent, sliderValue] = GetParam();
    const auto folder = testing::BundleTestFolder("bundles-progress");
    {
        // The inner scope destroys the world before the folder it works in is deleted.
        BundleTestWorld world(folder);
        engine::GameObject& root =
            world.player.sceneManager().FindObject("System/UICanvas")->CreateChild("Panel");
        auto& slider = root.CreateChild("Slider").AddComponent<engine::ui::Slider>();
        auto& text = root.CreateChild("Text").AddComponent<engine::ui::Text>();
        auto& view = root.AddComponent<DownloadProgressView>();
        view.m_slider = &slider;
        view.m_textProgress = &text;
        auto& controller = root.AddComponent<DownloadProgressController>();
        controller.m_progressUI = &view;
        // Subscribing delivers the current rate of 0 at once, so "0%" appears before any
        // SetProgress. The file values' first delivery is skipped, otherwise the text would
        // already read "0 / 0".
        controller.Initialized();
        EXPECT_EQ(text.text(), "0%");
        controller.SetProgress(rate);
        EXPECT_EQ(text.text(), std::to_string(percent) + "%");
        EXPECT_FLOAT_EQ(slider.normalizedValue(), sliderValue);
        // File values redraw only when they change.
        controller.SetFileNum(4);
        // SetFileNum(4) has already redrawn with index 0. This second change gives 1 of 4, so the
        // text becomes "1 / 4" and the bar 0.25, replacing the percentage.
        controller.SetFileIndex(1);
        EXPECT_EQ(text.text(), "1 / 4");
        EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
    }
    std::filesystem::remove_all(folder);
}

// 0.999 gives 99.9, which truncates to 99 and so never claims a finished download early. 1.7 is
// clamped to a full bar and -0.2 to an empty one.
INSTANTIATE_TEST_SUITE_P(Rates, ProgressTextTest,
                         ::testing::Values(PercentCase{0.999f, 99, 0.999f},
                                           PercentCase{1.0f, 100, 1.0f},
                                           PercentCase{1.7f, 100, 1.0f},
                                           PercentCase{0.5f, 50, 0.5f},
                                           PercentCase{-0.2f, 0, 0.0f}));

// A system scene with the fade and the system controller over the bundle world; "Boot" and
// "InGame" are empty stand-ins.
class DownloadSceneTest : public ::testing::Test {
protected:
    // The initialisers follow the order in which the members are declared. `screen` is constructed
    // before `world`, so the scene builder can take its address while the world is being set up.
    DownloadSceneTest()
        : folder(testing::BundleTestFolder("bundles-scene")),
          content(folder / "content"),
          m_peer(StartPeer()),
          world(
              folder / "game",
              [this](engine::Scene& scene) {
                  engine::GameObject& fade = scene.CreateRoot("Fade");
                  fade.AddComponent<engine::ui::Image>();
                  fade.AddComponent<Fade>();
                  // The fake service records the sleep timeout, which lets the tests check when
                  // the screen was kept awake.
                  scene.CreateRoot("ScreenManager").AddComponent<ScreenManager>().m_service =
                      &screen;
                  scene.CreateRoot("SystemController").AddComponent<SystemController>();
              },
              [this](engine::SceneManager& scenes) {
                  scenes.RegisterScene("Boot",
                                       [](engine::Scene& scene) { scene.CreateRoot("BootStub"); });
                  scenes.RegisterScene(
                      "InGame", [](engine::Scene& scene) { scene.CreateRoot("InGameStub"); });
                  // The real builder is registered here, so the tests run the same object tree as
                  // the game.
                  scenes.RegisterScene("AssetBundleDownload", BuildAssetBundleDownloadScene);
              }) {
        content.Write();
        // The handler reads `content` and m_failing, so it is installed in the body, when all
        // members exist and the content has been written.
        m_peer->SetHandler([this](const TestPeer::Request& request) { return Serve(request); });
        world.Connect(m_peer->origin(), "");
        // Each test starts with "Boot" as the current scene, so a later return to it is a real
        // scene change.
        EXPECT_TRUE(world.RunUntil(
            [] { return SceneController::instance().currentSceneName() == "Boot"; }));
    }
    ~DownloadSceneTest() override {
        // Stopped first, because the handler uses members that are destroyed after this body.
        m_peer->Stop();
        std::filesystem::remove_all(folder);
    }

    static std::unique_ptr<TestPeer> StartPeer() {
        auto started = TestPeer::Start();
        EXPECT_TRUE(started.ok());
        return std::move(started).value();
    }

    // Answers 500 for the target chosen to fail, 404 for a file that does not exist, and otherwise
    // the file's bytes unchanged.
    TestPeer::Response Serve(const TestPeer::Request& request) {
        if (request.target == m_failing) return {500, {}, "failed on purpose\n"};
        // The leading slash is cut off because joining a path with an absolute one would discard
        // the content root.
        auto bytes = engine::ReadFileBytes(content.root() / request.target.substr(1));
        if (!bytes) return {404, {}, ""};
        return {200, {}, std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size())};
    }
    // Holds one target at a time: a new call replaces the previous one, which is how a test lets a
    // failed file succeed later.
    void Fail(std::string target) { m_failing = std::move(target); }

    // Returns nothing because ASSERT_TRUE needs a void function. It is done once the new scene's
    // controller can be found.
    void EnterScene() {
        SystemController::instance()->GotoAseetBundleDownload(
            SystemController::instance()->CoUnloadCurrentScene());
        ASSERT_TRUE(world.RunUntil([this] { return controller() != nullptr; }));
    }
    // Looked up anew on each call, since the object goes away with its scene; a null result shows
    // that the scene has been unloaded.
    AssetBundleDownloadController* controller() {
        return world.player.sceneManager().FindObjectOfType<AssetBundleDownloadController>();
    }
    DownloadProgressController* progress() {
        return world.player.sceneManager().FindObjectOfType<DownloadProgressController>();
    }
    DialogOkCancel& dialog() {
        return *Dialog::instance()->GetDialog<DialogOkCancel>(Dialog::Type::OkCancel);
    }
    std::string Text(const char* key) {
        return External::TextTableManager::instance()->GetTextOrEmpty(key);
    }
    // Waits for the question or error dialog to be open with that title, then presses a button.
    void Press(const char* titleKey, bool ok) {
        // The question and the error share one OkCancel dialog, so being open is not enough: the
        // title tells which of the two is showing. A key that never appears is printed with the
        // failure.
        ASSERT_TRUE(world.RunUntil([&] {
            return dialog().isOpen() && dialog().m_title->text() == Text(titleKey);
        })) << titleKey;
        (ok ? dialog().m_okButton : dialog().m_cancelButton)->onClick.Invoke();
    }
    // Waits for the scene's name and for isDone() together, so a change that is still in progress
    // does not count as arrival.
    bool ReachesScene(const std::string& name) {
        return world.RunUntil([&] {
            return SceneController::instance().currentSceneName() == name &&
                   SceneController::instance().isDone();
        });
    }
    // Compares the whole target, so a bundle and its map or manifest are counted apart. Failed and
    // repeated requests count too.
    size_t Requests(const std::string& target) {
        size_t count = 0;
        for (const auto& request : m_peer->requests()) count += request.target == target;
        return count;
    }

    std::filesystem::path folder;
    SampleContent content;
    std::unique_ptr<TestPeer> m_peer;
    engine::FakeScreenService screen;
    BundleTestWorld world;

private:
    std::string m_failing;
};

TEST_F(DownloadSceneTest, AsksDownloadsBothSetsRecordsTheVersionAndGoesToTheStory) {
    // Remembered because the download scene turns the fade black and has to give the colour back
    // when it leaves.
    const engine::Color before = Fade::instance()->color;
    EnterScene();
    EXPECT_EQ(Fade::instance()->color, engine::Color::Black());
    Press("Network-DownloadDataDialogTitle", true);
    EXPECT_NE(dialog().m_message->text().find("MB"), std::string::npos);
    std::vector<float> rates;
    bool keptAwake = false;
    // The condition also serves as a probe: whenever it is evaluated with the panel showing, it
    // notes a changed rate and whether the screen is being kept awake.
    ASSERT_TRUE(world.RunUntil([&] {
        if (progress() && progress()->isDisp()) {
            if (rates.empty() || rates.back() != progress()->progress())
                rates.push_back(progress()->progress());
            // Latched once seen, because the timeout is back at the system setting by the time
            // "InGame" is current.
            keptAwake = keptAwake || screen.sleepTimeout() == engine::SleepTimeout::NeverSleep;
        }
        return SceneController::instance().currentSceneName() == "InGame";
    }));
    ASSERT_FALSE(rates.empty());
    // The finished bar stays up briefly before the panel closes, so the full rate is still there
    // to be observed.
    EXPECT_FLOAT_EQ(rates.back(), 1.0f);
    EXPECT_TRUE(keptAwake);
    EXPECT_EQ(screen.sleepTimeout(), engine::SleepTimeout::SystemSetting);
    EXPECT_EQ(world.store().configData().resourceVersion, "1.0");
    EXPECT_EQ(Requests("/AssetBundle/1.0/Android/InGame/story_chara"), 1u);
    EXPECT_EQ(Fade::instance()->color, before);
    EXPECT_EQ(controller(), nullptr);

    // With the version recorded the scene asks nothing and goes straight on.
    SystemController::instance()->GotoAseetBundleDownload(
        SystemController::instance()->CoUnloadCurrentScene());
    // "InGame" is still the current scene at this point, so ReachesScene alone could succeed
    // before anything happened. Seeing the controller first proves that the download scene was
    // entered again.
    ASSERT_TRUE(world.RunUntil([&] { return controller() != nullptr; }));
    ASSERT_TRUE(ReachesScene("InGame"));
    EXPECT_FALSE(dialog().isOpen());
}

TEST_F(DownloadSceneTest, CancelOfABundleErrorSkipsTheInGameSetAndRecordsNoVersion) {
    EnterScene();
    Press("Network-DownloadDataDialogTitle", true);
    // Set right after the answer with no frame run in between, so the failure is in place before
    // the bundles are requested.
    Fail("/AssetBundle/1.0/Android/OutGame/chara_zaz");
    Press("Network-DownloadDataErrorDialogTitle", false);
    ASSERT_TRUE(ReachesScene("Boot"));
    // The in-game set starts only if the out-game set ended without a cancel.
    EXPECT_EQ(Requests("/AssetBundle/1.0/Android/InGame/story_chara"), 0u);
    // The out-game bundles already on their way with the failed one are not asked for again.
    EXPECT_LE(Requests("/AssetBundle/1.0/Android/OutGame/mypage_bg"), 1u);
    // The version is recorded after both sets have finished, so a cancelled download leaves it
    // empty and the next visit asks again.
    EXPECT_TRUE(world.store().configData().resourceVersion.empty());
    // Cancelling has to release the screen just as a finished download does.
    EXPECT_EQ(screen.sleepTimeout(), engine::SleepTimeout::SystemSetting);
}

TEST_F(DownloadSceneTest, AMapFailureOpensTheErrorDialogWhoseRetryGoesOn) {
    Fail("/AssetBundle/1.0/Android/OutGame/AssetBundleMap.json");
    EnterScene();
    Press("Network-DownloadDataErrorDialogTitle", true);
    EXPECT_EQ(dialog().m_message->text(), Text("Network-DownloadDataErrorDialogMessage"));
    // The retry asks for the map alone, fails again and asks again.
    const std::string map = "/AssetBundle/1.0/Android/OutGame/AssetBundleMap.json";
    // The first request failed on entering the scene and the second comes from the retry, so a
    // count of 2 proves that the retry reached the peer.
    ASSERT_TRUE(world.RunUntil([&] { return Requests(map) == 2; }));
    // The manifest had already arrived, and the retry must not fetch it a second time.
    EXPECT_EQ(Requests("/AssetBundle/1.0/Android/OutGame/Android"), 1u);
    Fail("");
    // Retry again and the map arrives; the question follows.
    Press("Network-DownloadDataErrorDialogTitle", true);
    // Declining the question also leads back to the boot, without a recorded version.
    Press("Network-DownloadDataDialogTitle", false);
    ASSERT_TRUE(ReachesScene("Boot"));
    EXPECT_TRUE(world.store().configData().resourceVersion.empty());
}

// Here the out-game manifest can be served and the in-game one fails. The map is requested only
// after the manifests, so cancelling at this point means it is never asked for.
TEST_F(DownloadSceneTest, CancelOfAManifestErrorReturnsToTheBoot) {
    Fail("/AssetBundle/1.0/Android/InGame/Android");
    EnterScene();
    Press("Network-DownloadDataErrorDialogTitle", false);
    ASSERT_TRUE(ReachesScene("Boot"));
    EXPECT_EQ(Requests("/AssetBundle/1.0/Android/OutGame/AssetBundleMap.json"), 0u);
}

}  // namespace
}  // namespace game
