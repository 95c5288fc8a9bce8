// The desktop web view on a real WebKitGTK, on the display of the session or, where there is
// none, on an Xvfb display the tests start themselves.
#ifdef TOBIRUNE_WITH_WEBKIT

#include "engine/platform/gtk/WebKitWebViewService.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/net/testing/TestCertificates.h"
#include "engine/net/testing/TestPeer.h"
#include "engine/platform/ModuleWebViewService.h"
#include "engine/platform/PlatformModuleLoader.h"
#include "engine/platform/Subprocess.h"

// Drives a real WebKitGTK view through the public calls of the service, with pages written to a
// temporary folder and a small shell script as the browser. A display has to exist before a view
// loads its first page, so the fixture asks for one first and skips the test when there is none.
// Results come back by three paths: messages the page sends through the bridge, lines captured
// from the log, and addresses the script appends to a file. GTK only works while Update is called,
// so the tests wait in polling loops with a deadline instead of sleeping for a fixed time.
extern char** environ;

namespace engine {
namespace fs = std::filesystem;
namespace {

// An X display for the test program: the session's, or an Xvfb started here and stopped at
// the end.
class TestDisplay {
public:
    // The function's static is built on the first call and destroyed at program exit, so all tests
    // share one display and a failed start is not tried again.
    static bool Ensure() {
        static TestDisplay display;
        return display.m_ready;
    }

private:
    // An existing DISPLAY that is not empty wins. Otherwise a free display number is searched for,
    // and if Xvfb is not installed or cannot be spawned, m_ready stays false.
    TestDisplay() {
        if (const char* existing = std::getenv("DISPLAY"); existing && *existing) {
            m_ready = true;
            return;
        }
        const std::optional<std::string> xvfb = Subprocess::Find("Xvfb");
        if (!xvfb) return;
        // Starting from the process id keeps test programs that run side by side from all trying
        // the same number first. Process 1234 starts at 90 + 34 = 124, then tries 131, 138 and so
        // on below 990.
        for (int number = 90 + ::getpid() % 400; number < 990 && !m_ready; number += 7) {
            const std::string name = ":" + std::to_string(number);
            // An X server's socket file carries its display number, so an existing file means the
            // number is in use.
            if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) continue;
            std::vector<std::string> arguments{*xvfb,         name,        "-screen", "0",
                                               "1600x900x24", "-nolisten", "tcp"};
            // These pointers lead into the strings of `arguments`, which must therefore stay
            // unchanged until posix_spawn has returned. The list ends with a null pointer, as
            // posix_spawn requires.
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            const int spawned =
                posix_spawn(&m_pid, xvfb->c_str(), &actions, nullptr, argv.data(), environ);
            posix_spawn_file_actions_destroy(&actions);
            if (spawned != 0) return;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (std::chrono::steady_clock::now() < deadline) {
                // The socket file appears once the server has set up its display, so DISPLAY is
                // set only then. It goes into this process's own environment, where GTK looks when
                // it starts later.
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
                    ::setenv("DISPLAY", name.c_str(), 1);
                    m_ready = true;
                    break;
                }
                if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) break;  // the number was taken
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!m_ready) m_pid = 0;
        }
    }
    ~TestDisplay() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // Stays zero when the session's own display is used, so the destructor stops only a server
    // that was started here.
    pid_t m_pid = 0;
    bool m_ready = false;
};

class WebKitWebViewServiceTest : public testing::Test {
protected:
    // Builds a fresh folder, the browser script and a view for each test. No page is loaded yet,
    // so a test can still change the policy or replace the view.
    void SetUp() override {
        if (!TestDisplay::Ensure()) GTEST_SKIP() << "no X display and no Xvfb";
        // The process id keeps test programs running at once apart. Removing the folder first
        // clears what an earlier run with the same id may have left.
        m_folder = fs::path(testing::TempDir()) / ("webkit_view_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(pages());
        m_browserLog = m_folder / "browser";
        const fs::path browser = m_folder / "browser.sh";
        // The script appends its first argument as one line, so several opened addresses stay in
        // the file in order.
        std::ofstream(browser) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << m_browserLog.string()
                               << "'\n";
        ::chmod(browser.c_str(), 0755);
        m_view = std::make_unique<WebKitWebViewService>(nullptr, browser.string());
        m_view->Initialize([this](const std::string& message) { m_messages.push_back(message); });
        // The first member lists web origins, here none, and the second names the folder of local
        // pages. Only file pages below pages() are accepted until a test sets another policy.
        m_view->SetTrustPolicy({{}, pages().string()});
    }
    void TearDown() override {
        m_view.reset();
        fs::remove_all(m_folder);
    }

    // One level below `data`, so that a file placed in `data` lies outside the folder the policy
    // accepts, yet is reachable by a relative "../" address.
    fs::path pages() const { return m_folder / "data" / "WebPages"; }
    // Returns the page's file address. The path goes in unescaped, so `name` should hold only
    // characters that can stand in an address as they are.
    std::string WritePage(const std::string& name, const std::string& body) {
        const fs::path path = pages() / name;
        std::ofstream(path) << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>"
                            << body << "</body></html>";
        return "file://" + path.string();
    }
    // Loads a page with the bridge, as the game does.
    void Open(const std::string& url) {
        // The load must come first: the bridge script then waits for this page to finish. Page
        // scripts may run before that, which is why report() retries every 20 ms. A failed
        // assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(m_view->LoadUrl(url).ok());
        m_view->EvaluateJavaScript(WebViewService::BridgeScript);
    }
    // Checks `done` before each Update, so a condition that already holds returns without running
    // GTK. The message callback runs within Update on this same thread, so m_messages needs no
    // lock.
    bool RunUntil(const std::function<bool()>& done, double seconds = 15) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            m_view->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // Gives an empty string while the file does not exist, that is, until the browser script has
    // run once.
    std::string BrowserLog() const {
        std::ifstream file(m_browserLog);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Sends `text` through the bridge once the bridge is there.
    static constexpr const char* Report = R"JS(<script>
function report(text) {
  if (window.Tobirune) { Tobirune.call(text); } else { setTimeout(function () { report(text); }, 20); }
}
</script>)JS";

    base::CapturingLogSink m_log;
    fs::path m_folder;
    fs::path m_browserLog;
    std::unique_ptr<WebKitWebViewService> m_view;
    std::vector<std::string> m_messages;
};

// The page tries both ways of reading a file and sends one joined text, such as
// "xhr:blocked|fetch:blocked". The synchronous request throws when it is refused, while fetch
// rejects its promise, so each has its own handler.
TEST_F(WebKitWebViewServiceTest, LocalPageCannotReadTheSaveFolder) {
    const fs::path save = m_folder / "data" / "User.json";
    std::ofstream(save) << R"({"access_key":"SECRET-KEY"})";
    const std::string page = WritePage("probe.html", std::string(Report) + R"(<script>
var results = [];
try {
  var xhr = new XMLHttpRequest();
  xhr.open("GET", "../User.json", false);
  xhr.send();
  results.push("xhr:" + xhr.status + ":" + xhr.responseText);
} catch (e) { results.push("xhr:blocked"); }
fetch("file://)" + save.string() + R"(").then(function (r) { return r.text(); })
  .then(function (t) { results.push("fetch:" + t); report(results.join("|")); },
        function () { results.push("fetch:blocked"); report(results.join("|")); });
</script>)");
    Open(page);
    ASSERT_TRUE(RunUntil([&] { return !m_messages.empty(); })) << m_log.Joined();
    EXPECT_EQ(m_messages[0].find("SECRET"), std::string::npos) << m_messages[0];
    EXPECT_NE(m_messages[0].find("fetch:blocked"), std::string::npos) << m_messages[0];
    EXPECT_NE(m_messages[0].find("xhr:blocked"), std::string::npos) << m_messages[0];
}

// The frame tries the parent's bridge, the bridge's event in its own document and the message
// handler itself; the main page tries the handler too. "hello" is sent at 400 ms to give the
// frame's tries at 100 ms a head start, so a leaked message would show up in the exact comparison.
TEST_F(WebKitWebViewServiceTest, MessagesReachTheGameOnlyFromATrustedMainFrame) {
    const std::string inner = WritePage("inner.html", R"(<script>
setTimeout(function () {
  try { parent.Tobirune.call("from-frame-parent"); } catch (e) {}
  document.dispatchEvent(new CustomEvent("tobirune-message", { detail: "from-frame-event" }));
  try { window.webkit.messageHandlers.tobirune.postMessage("from-frame-direct"); } catch (e) {}
}, 100);
</script>)");
    const std::string page = WritePage("main.html", std::string(Report) + R"(
<iframe sandbox="allow-scripts" src=")" + inner + R"("></iframe><script>
try { window.webkit.messageHandlers.tobirune.postMessage("direct"); } catch (e) {}
setTimeout(function () { report("hello"); }, 400);
</script>)");
    Open(page);
    ASSERT_TRUE(RunUntil([&] { return !m_messages.empty(); })) << m_log.Joined();
    EXPECT_EQ(m_messages, std::vector<std::string>{"hello"})
        << "neither the page's own scripts nor its frames reach the channel directly";

    // The same page, no longer trusted: its message is refused and logged.
    m_view->SetTrustPolicy({{}, (m_folder / "elsewhere").string()});
    // The page stays loaded and only the policy has changed, which shows that the check is made
    // for each message and not once per load. The script's newline appears as "?" in the log, so a
    // message cannot start a log line of its own.
    m_view->EvaluateJavaScript("Tobirune.call('after\\nthe change')");
    ASSERT_TRUE(RunUntil([&] { return m_log.Contains("refused a message"); })) << m_log.Joined();
    EXPECT_TRUE(m_log.Contains("refused a message from " + page + ": after?the change",
                               base::Log::Level::Warning));
    EXPECT_EQ(m_messages.size(), 1u);
}

// The game's own view comes from the GTK module, made with the first page: what the game set
// before it (the message callback, the trust policy, visibility) reaches the module's view.
TEST_F(WebKitWebViewServiceTest, ThroughItsModuleTheViewGetsWhatWasSetBeforeThePage) {
    ModuleWebViewService view(PlatformModuleLoader::Default(), nullptr,
                              (m_folder / "browser.sh").string());
    std::vector<std::string> messages;
    view.Initialize([&](const std::string& message) { messages.push_back(message); });
    view.SetTrustPolicy({{}, pages().string()});
    view.SetVisible(true);
    // There is no page for this script to run in, and the comparison below expects no message from
    // it.
    view.EvaluateJavaScript("Tobirune.call('before any page')");
    EXPECT_TRUE(view.isVisible());
    const std::string page =
        WritePage("main.html", std::string(Report) + "<script>report('hello');</script>");
    ASSERT_TRUE(view.LoadUrl(page).ok());
    view.EvaluateJavaScript(WebViewService::BridgeScript);
    // RunUntil updates the fixture's m_view, so this separate view needs its own loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (messages.empty() && std::chrono::steady_clock::now() < deadline) {
        view.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(messages, std::vector<std::string>{"hello"}) << m_log.Joined();
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(m_log.Contains("Device module")) << m_log.Joined();
    // An empty browser file shows that the page was not handed to the browser, which is what
    // happens when GTK cannot start.
    EXPECT_TRUE(BrowserLog().empty());
}

// Both navigations are started by the page itself, at 100 and 300 ms. The report at 600 ms can
// only come if the document and its timers outlived them.
TEST_F(WebKitWebViewServiceTest, OtherSitesOpenInTheBrowserAndTheViewKeepsItsPage) {
    const std::string page = WritePage("links.html", std::string(Report) + R"(<script>
setTimeout(function () { location.href = "https://elsewhere.invalid/page?x=1"; }, 100);
setTimeout(function () { location.href = "file:///etc/hostname"; }, 300);
setTimeout(function () { report("still here"); }, 600);
</script>)");
    Open(page);
    ASSERT_TRUE(RunUntil([&] { return !m_messages.empty(); })) << m_log.Joined();
    EXPECT_EQ(m_view->currentUrl(), page);
    // The browser script is a separate process and may write its line after the page's message has
    // arrived, so the file is waited for.
    ASSERT_TRUE(RunUntil([&] { return !BrowserLog().empty(); }));
    EXPECT_EQ(BrowserLog(), "https://elsewhere.invalid/page?x=1\n");
    EXPECT_TRUE(m_log.Contains("refused to go to file:///etc/hostname", base::Log::Level::Warning));

    // The game asking for an untrusted web page sends it to the browser too.
    ASSERT_TRUE(m_view->LoadUrl("https://other.invalid/").ok());
    ASSERT_TRUE(RunUntil([&] { return BrowserLog().find("other.invalid") != std::string::npos; }));
    EXPECT_FALSE(m_view->LoadUrl("file:///etc/hostname").ok()) << "no page of the game";
}

// The origin is in the policy, so the address stays in the view and only the certificate, made for
// this test, can stop it. The peer would answer any request with the page, so an empty request
// list shows the connection ended before one was sent.
TEST_F(WebKitWebViewServiceTest, PageWithAnUnverifiedCertificateIsNotShown) {
    auto certificates = TestCertificates::Make();
    ASSERT_TRUE(certificates.ok());
    TestPeer::Options options;
    options.certificates = *certificates;
    auto peer = TestPeer::Start(std::move(options));
    ASSERT_TRUE(peer.ok());
    (*peer)->SetHandler([](const TestPeer::Request&) {
        return TestPeer::Response{200, {{"Content-Type", "text/html"}}, "<p>SECRET PAGE</p>"};
    });
    const std::string origin = "https://127.0.0.1:" + std::to_string((*peer)->port());
    m_view->SetTrustPolicy({{origin}, pages().string()});
    ASSERT_TRUE(m_view->LoadUrl(origin + "/support").ok());
    ASSERT_TRUE(RunUntil([&] { return m_log.Contains("could not be verified"); }))
        << m_log.Joined();
    EXPECT_TRUE((*peer)->requests().empty()) << "no request goes over an unverified connection";
}

TEST_F(WebKitWebViewServiceTest, WindowSitsOverTheGamesPageArea) {
    // The host frame is a window at 100, 50 of 1280 by 720 units whose picture has 2560 by 1440
    // pixels, so two pixels make one unit. This view replaces the fixture's and therefore needs
    // the policy set again.
    m_view = std::make_unique<WebKitWebViewService>([] {
        return std::optional<WebKitWebViewService::HostFrame>({100, 50, 1280, 720, 2560, 1440});
    });
    m_view->SetTrustPolicy({{}, pages().string()});
    Open(WritePage("plain.html", "<p>page</p>"));
    // Margins are given in pixels and halved for the window: 380 becomes 190, 240 becomes 120 and
    // 340 becomes 170. The view should land at 290, 170 with a size of 900 by 430.
    m_view->SetMargins({380, 240, 380, 340});
    EXPECT_FALSE(m_view->placement().shown);
    m_view->SetVisible(true);
    ASSERT_TRUE(RunUntil([&] { return m_view->placement().shown; }))
        << "shown once the page has loaded";
    const WebKitWebViewService::Placement placed = m_view->placement();
    EXPECT_TRUE(placed.shown);
    EXPECT_EQ(placed.x, 100 + 190);
    EXPECT_EQ(placed.y, 50 + 120);
    EXPECT_EQ(placed.width, 1280 - 190 - 190);
    EXPECT_EQ(placed.height, 720 - 120 - 170);
    // Hiding takes effect within the call; the next check runs without an Update in between.
    m_view->SetVisible(false);
    EXPECT_FALSE(m_view->placement().shown);
}

}  // namespace
}  // namespace engine

#endif  // TOBIRUNE_WITH_WEBKIT
