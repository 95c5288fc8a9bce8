/*
 * Drives the web page window from open to close in a dialog test scene, with a fake web view that
 * records loads, margins and scripts instead of showing pages. The fixture wires the manager to
 * that view, to a recording hold and to the scene's dialog, then moves the wall clock so that time
 * parameters can be predicted. Tests open a page directly or through a button, run frames until
 * the frame has opened or closed, and compare what the fakes and the captured log recorded. The
 * last tests check the address functions alone, without a scene.
 */
#include "game/ui/WebViewManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/platform/FakeWebViewService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/testing/DialogTestScene.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/DialogTemplates.h"
#include "game/ui/DialogTermOfService.h"
#include "game/ui/DialogWebView.h"
#include "game/ui/LocalWebPage.h"
#include "game/ui/SystemOverlays.h"
#include "game/ui/WebPageAddress.h"
#include "game/ui/WebViewButtonByOsView.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::DialogTestScene;

// Object path of the dialog's panel in the test scene; Text and ClickClose append the element's
// name to it.
constexpr const char* Panel = "Canvas/Dialog/DialogWebView/Window/Frame/Panel";
constexpr const char* SupportSite = "https://support.tobirune.example/help";

// What the page did to the interval timer's resume flag, in order.
struct HoldCalls : ConnectResumeHold {
    // The list belongs to the fixture because the manager owns this object through a unique_ptr;
    // the test can read the calls without reaching into the manager.
    explicit HoldCalls(std::vector<std::string>* calls) : m_calls(calls) {}
    void SetConnectResume(bool resume) override { m_calls->push_back(resume ? "resume" : "hold"); }
    void ApplyWaitingSuspend() override { m_calls->push_back("apply"); }
    std::vector<std::string>* m_calls;
};

class WebViewManagerTest : public ::testing::Test {
protected:
    WebViewManagerTest()
        : scene([this](engine::Scene& s, engine::GameObject& canvas) {
              engine::GameObject& object = s.CreateRoot("WebView");
              manager = &object.AddComponent<WebViewManager>();
              manager->m_webViewObject = &webView;
              manager->m_connectResume = std::make_unique<HoldCalls>(&holds);
              GameObject* dialog = canvas.Find("Dialog/DialogWebView");
              manager->m_dialog = dialog ? dialog->GetComponent<DialogWebView>() : nullptr;
              engine::GameObject& button = canvas.CreateChild("SupportButton");
              button.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 400}, {300, 90});
              button.AddComponent<engine::ui::Image>();
              auto& label = button.CreateChild("Label").AddComponent<engine::ui::Text>();
              label.SetText("?");
              buttonView = &button.AddComponent<WebViewButtonByOsView>();
              buttonView->m_button = &button.AddComponent<engine::ui::Button>();
          }) {
        // The process id keeps test programs that run at the same time out of each other's files,
        // and the removal clears what an earlier run with the same id may have left.
        m_root = fs::temp_directory_path() / ("tobirune-webview-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        engine::Application::SetFolders({(m_root / "data").string(), (m_root / "cache").string(),
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        EXPECT_EQ(WebViewManager::instance(), manager);
        // Set after the scene is built, because the manager reads its settings file when it
        // initialises and would overwrite an earlier value.
        manager->m_settings.supportUrl = SupportSite;
        // The wall clock to 5 s past a full minute, over an hour after the manager woke: the
        // first parameter takes that minute, which the test's few frames never leave.
        engine::VirtualClock& clock = *scene.player().virtualClock();
        const base::Ticks minute = 60 * base::TicksPerSecond;
        const base::Ticks now = clock.wallLocalTicks();
        // Dividing by a minute drops the seconds. From 10:20:40 the target is 11:22:05, a shift of
        // 61 min 25 s. Even from the last second of a minute the shift stays above 61 minutes, so
        // the manager's stored time is always more than an hour old here.
        const base::Ticks target = (now / minute + 62) * minute + 5 * base::TicksPerSecond;
        clock.ShiftWall(static_cast<double>(target - now) / base::TicksPerSecond);
    }
    ~WebViewManagerTest() override { fs::remove_all(m_root); }

    using GameObject = engine::GameObject;

    DialogWebView& dialog() { return *manager->m_dialog; }
    bool RunUntilOpen() {
        return scene.RunUntil([&] { return dialog().isOpen(); });
    }
    // The element must exist under the panel and carry a Text component, since the result of
    // GetComponent is used unchecked.
    std::string Text(const std::string& element) {
        return scene.ui()
            .Find(std::string(Panel) + "/" + element)
            .GetComponent<engine::ui::Text>()
            ->text();
    }
    // An ok status tells only that the click was delivered. The frame may ignore it while opening,
    // and closing takes further frames, so callers wait for isShowing to turn false.
    base::Status ClickClose() { return scene.Click(std::string(Panel) + "/CloseButton"); }
    // The time parameter's value for now on the run's clock.
    std::string ValueNow() {
        // Reads the clock directly, not the time the manager holds, so the two agree only while
        // the manager's parameter has just moved to the current minute.
        return WebPageAddress::TimeValue(scene.player().clock().wallLocalTicks());
    }
    void AdvanceMinutes(int minutes) { scene.player().virtualClock()->Advance(minutes * 60.0); }

    base::CapturingLogSink log;
    engine::FakeWebViewService webView;
    std::vector<std::string> holds;
    WebViewManager* manager = nullptr;
    WebViewButtonByOsView* buttonView = nullptr;
    // Declared after the fields its setup callback uses, because members are initialised in
    // declaration order: placed earlier, the null initialisers of manager and buttonView would
    // wipe the pointers the callback had stored. It is also destroyed before the web view and the
    // list that the manager's objects borrow.
    DialogTestScene scene;
    fs::path m_root;
};

TEST_F(WebViewManagerTest, SupportPageLoadsOnceWithTheTimeParameterAndSitsOverThePageArea) {
    // Taken before the page opens; the clock stands at 5 s past the minute, so the frames run
    // later do not change the value.
    const std::string expected = std::string(SupportSite) + "?p=" + ValueNow();
    manager->OpenSupportPage();
    EXPECT_EQ(Text("Title"), "サポート") << "the title comes from the text tables";
    ASSERT_EQ(webView.loadedUrls(), std::vector<std::string>{expected});
    EXPECT_EQ(manager->url(), expected);
    EXPECT_TRUE(log.Contains("OpenWebView : " + expected));
    // Only the hold is recorded so far; the resume belongs to the closing of the page.
    EXPECT_EQ(holds, std::vector<std::string>{"hold"});
    EXPECT_FALSE(webView.isVisible()) << "the page shows once the frame has opened";

    ASSERT_TRUE(RunUntilOpen());
    EXPECT_TRUE(webView.isVisible());
    // The web view lies outside the game's own drawing, so its margins must equal the frame's page
    // area on all four sides; the checks for more than zero rule out a match between two empty
    // results.
    const DialogWebView::Margins area = dialog().GetViewScreenMargins();
    EXPECT_EQ(webView.margins().left, area.left);
    EXPECT_EQ(webView.margins().top, area.top);
    EXPECT_EQ(webView.margins().right, area.right);
    EXPECT_EQ(webView.margins().bottom, area.bottom);
    EXPECT_GT(area.left, 0);
    EXPECT_GT(area.top, 0);
    ASSERT_EQ(webView.scripts().size(), 1u);
    EXPECT_NE(webView.scripts()[0].find("window.Tobirune"), std::string::npos);
    // Counted again after the opening, to show that making the page visible does not load it a
    // second time.
    EXPECT_EQ(webView.loadedUrls().size(), 1u);
    // The shipped settings were read: the support site may talk to the game.
    EXPECT_FALSE(log.Contains("built-in page addresses"));
    EXPECT_TRUE(webView.SendMessage("hello"));
    EXPECT_TRUE(log.Contains("CallFromJS[hello]"));
}

TEST_F(WebViewManagerTest, TimeParameterHoldsForAnHourThenFollowsTheClock) {
    const std::string first = "?p=" + ValueNow();
    // The manager's stored time is over an hour old after the fixture's shift, so this first call
    // moves it to the current minute.
    EXPECT_EQ(manager->GetTimeParam(), first);
    AdvanceMinutes(50);
    EXPECT_EQ(manager->GetTimeParam(), first);
    // 50 + 11 makes 61 minutes since the parameter last moved, just past the hour. With a start at
    // 11:22:05, the call at 12:12:05 still gives 1122 and the one at 12:23:05 gives 1223.
    AdvanceMinutes(11);
    const std::string moved = "?p=" + ValueNow();
    EXPECT_NE(moved, first);
    EXPECT_EQ(manager->GetTimeParam(), moved);
}

TEST_F(WebViewManagerTest, OpensOnePageAtATimeAndClosesOnlyAnOpenFrame) {
    int closes = 0;
    manager->onClose = [&] { ++closes; };
    manager->Open("https://support.tobirune.example/a", "A");
    manager->Open("https://support.tobirune.example/b", "B");
    EXPECT_EQ(webView.loadedUrls().size(), 1u) << "a second page during the opening is ignored";
    EXPECT_EQ(Text("Title"), "A");

    // The click itself succeeds, but the manager is still opening and takes no notice of it.
    ASSERT_TRUE(ClickClose().ok());
    ASSERT_TRUE(RunUntilOpen()) << "a close during the opening leaves the frame opening";
    EXPECT_TRUE(webView.isVisible());

    manager->Open("https://support.tobirune.example/c", "C");
    EXPECT_EQ(webView.loadedUrls().size(), 1u) << "a second page while one is shown is ignored";

    ASSERT_TRUE(ClickClose().ok());
    EXPECT_FALSE(webView.isVisible()) << "the page goes at once";
    ASSERT_TRUE(scene.RunUntil([&] { return !manager->isShowing(); }));
    EXPECT_FALSE(dialog().isOpen());
    EXPECT_EQ(closes, 1);
    // One hold for three calls of Open shows that ignored calls do not touch the timer. The resume
    // flag must be given back before the waiting suspend is applied.
    EXPECT_EQ(holds, (std::vector<std::string>{"hold", "resume", "apply"}));

    manager->Open("https://support.tobirune.example/d", "D");
    ASSERT_TRUE(RunUntilOpen());
    ASSERT_TRUE(ClickClose().ok());
    ASSERT_TRUE(scene.RunUntil([&] { return !manager->isShowing(); }));
    EXPECT_EQ(closes, 1) << "onClose runs once and is cleared";
    // Only pages A and D were loaded; B and C came while a page was opening or open.
    EXPECT_EQ(webView.loadedUrls().size(), 2u);
}

TEST_F(WebViewManagerTest, LocalPageIsCopiedIntoItsOwnFolderAndLoadedWithoutParameter) {
    manager->Open("web/TermsOfService.html", "利用規約");
    ASSERT_EQ(webView.loadedUrls().size(), 1u);
    const fs::path copy = m_root / "data" / LocalWebPage::FolderName / "TermsOfService.html";
    EXPECT_EQ(webView.loadedUrls()[0], WebPageAddress::FileUrl(copy.string()));
    // The manager keeps the name it was asked for, without a time parameter, while the web view
    // gets the file address of the copy.
    EXPECT_EQ(manager->url(), "web/TermsOfService.html");
    std::ifstream copied(copy);
    std::stringstream text;
    text << copied.rdbuf();
    EXPECT_NE(text.str().find("利用規約"), std::string::npos);
    EXPECT_FALSE(fs::exists(m_root / "data" / "web")) << "never under its own name";
    EXPECT_EQ(webView.trust().policy().localPageFolder, copy.parent_path().string());

    // A message from the page itself gets through; one from a foreign site does not.
    EXPECT_TRUE(webView.SendMessage("opened"));
    EXPECT_TRUE(log.Contains("CallFromJS[opened]"));
    // The second field tells whether the sender is the main frame. This message fails on its site
    // alone, and the one from the loaded page below fails on its frame alone.
    EXPECT_FALSE(webView.SendMessage("steal", {"https://evil.test/x", true}));
    EXPECT_FALSE(log.Contains("CallFromJS[steal]"));
    EXPECT_TRUE(
        log.Contains("refused a message from https://evil.test/x", base::Log::Level::Warning));
    EXPECT_FALSE(webView.SendMessage("frame", {webView.loadedUrls()[0], false}));
}

// Covers a climb out of the folder, a climb hidden behind a valid first part, an absolute path and
// a file that does not exist. Each time the frame still opens and closes normally, but no address
// reaches the web view.
TEST_F(WebViewManagerTest, LocalNamesThatLeaveTheDataFolderAreRefused) {
    for (const char* name :
         {"../secret.html", "web/../../etc/passwd", "/etc/passwd", "web/NoSuchPage.html"}) {
        manager->Open(name, "x");
        ASSERT_TRUE(RunUntilOpen()) << name;
        ASSERT_TRUE(ClickClose().ok());
        ASSERT_TRUE(scene.RunUntil([&] { return !manager->isShowing(); })) << name;
        // The log gathers entries over all rounds, so the quoted name is part of the search;
        // otherwise the first refusal would satisfy the later rounds too.
        EXPECT_TRUE(log.Contains("OpenWebView : Local page \"" + std::string(name) + "\"",
                                 base::Log::Level::Error))
            << name;
    }
    EXPECT_TRUE(webView.loadedUrls().empty());
}

TEST_F(WebViewManagerTest, ButtonShowsItsTitleAndOpensTheAndroidAddress) {
    buttonView->m_url_android = "https://support.tobirune.example/page with space";
    buttonView->m_url_ios = "https://ios.example/";
    buttonView->m_dialogTitleTextTableKey = WebViewManager::SupportTitleKey;
    buttonView->m_buttonTitleTextTableKey = "Common-TermOfServiceDialogButton";
    // The keys were filled in after the scene was built, so the object is switched off and on to
    // make the view set its label from them.
    buttonView->gameObject().SetActive(false);
    buttonView->gameObject().SetActive(true);
    EXPECT_EQ(
        scene.ui().Find("Canvas/SupportButton/Label").GetComponent<engine::ui::Text>()->text(),
        "利用規約を読む");
    scene.player().RunFrames(1);
    ASSERT_TRUE(scene.Click("Canvas/SupportButton").ok());
    ASSERT_EQ(webView.loadedUrls().size(), 1u);
    // The spaces are escaped as %20 before the time parameter is added, and the iOS address is
    // left unused.
    EXPECT_EQ(webView.loadedUrls()[0],
              "https://support.tobirune.example/page%20with%20space?p=" + ValueNow());
    EXPECT_EQ(Text("Title"), "サポート");
}

TEST_F(WebViewManagerTest, TermsDialogReadOpensTheTermsPageAndLeavesTheDialogOpen) {
    auto layout = DialogLayout::Load(DialogLayoutFile);
    ASSERT_TRUE(layout.ok());
    // Build returns a more general type; the cast gives null if the template made some other
    // dialog, which the assertion catches before use.
    auto* terms = dynamic_cast<DialogTermOfService*>(
        DialogTemplates::Build(*layout, "TermOfService", scene.ui().Find("Canvas/Dialog")));
    ASSERT_NE(terms, nullptr);
    terms->Initialize();
    terms->Open(nullptr);
    ASSERT_TRUE(scene.RunUntil([&] { return terms->isOpen(); }));
    ASSERT_TRUE(
        scene.Click("Canvas/Dialog/DialogTermOfService/Window/Frame/Panel/ReadButton").ok());
    ASSERT_EQ(webView.loadedUrls().size(), 1u);
    EXPECT_EQ(webView.loadedUrls()[0],
              WebPageAddress::FileUrl(LocalWebPage::Folder() + "/TermsOfService.html"));
    EXPECT_EQ(Text("Title"), "利用規約");
    EXPECT_TRUE(terms->isOpen());
}

// One address and its expected form; name becomes the last part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct ParamCase {
    const char* name;
    const char* url;
    const char* expected;
};

class TimeParamTest : public ::testing::TestWithParam<ParamCase> {};

TEST_P(TimeParamTest, GoesIntoTheQueryBeforeAnyFragment) {
    EXPECT_EQ(WebPageAddress::WithTimeParam(GetParam().url, "202612251330"), GetParam().expected);
}

// A query that is already there gets "&", a bare "?" at the end gets nothing more, and otherwise
// "?" is added. In the last case the "?" after "#" belongs to the fragment, so p goes behind x=1
// and before "#f?g".
INSTANTIATE_TEST_SUITE_P(
    Addresses, TimeParamTest,
    ::testing::Values(
        ParamCase{"Plain", "https://a.example/help", "https://a.example/help?p=202612251330"},
        ParamCase{"AfterQuery", "https://a.example/help?lang=ja",
                  "https://a.example/help?lang=ja&p=202612251330"},
        ParamCase{"EmptyQuery", "https://a.example/help?", "https://a.example/help?p=202612251330"},
        ParamCase{"BeforeFragment", "https://a.example/help#faq",
                  "https://a.example/help?p=202612251330#faq"},
        ParamCase{"QueryAndFragment", "https://a.example/h?x=1#f?g",
                  "https://a.example/h?x=1&p=202612251330#f?g"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebPageAddressTest, FormatsTheTimeZeroPaddedAndEncodesFileNames) {
    // Month, day, hour and minute are padded to two digits, and the 59 seconds are cut off, not
    // rounded up to 09:08.
    EXPECT_EQ(WebPageAddress::TimeValue(base::TicksFromCivil({2027, 1, 5, 9, 7, 59})),
              "202701050907");
    // Slashes stay as separators, but "#" must be escaped or it would start a fragment and cut the
    // file name short.
    EXPECT_EQ(WebPageAddress::FileUrl("/data/Web Pages/a#b.html"),
              "file:///data/Web%20Pages/a%23b.html");
    EXPECT_TRUE(WebPageAddress::IsWebAddress("HTTPS://x"));
    // Starting with "http" is not enough to count as a web address; this name stays a local page.
    EXPECT_FALSE(WebPageAddress::IsWebAddress("httpdocs/page.html"));
}

}  // namespace
}  // namespace game
