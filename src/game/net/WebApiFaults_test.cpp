// The web API frame against a loopback peer that answers as a test tells it to.
#include <gtest/gtest.h>

#include "engine/net/testing/TestCertificates.h"
#include "engine/net/testing/TestPeer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/define/GameErrorCode.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/CoinUseAPI.h"
#include "game/net/api/CorePostAPI.h"
#include "game/net/api/ElementAddAPI.h"
#include "game/net/api/UserGetAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/net/api/VersionGetAPI.h"
#include "game/testing/NetTestWorld.h"

namespace game {
namespace {

using engine::TestPeer;

using WebApiFaultTest = testing::PeerTest;

// Registers first and asks for the version second, so the two recorded requests show the headers
// before and after Database holds an identity.
TEST_F(WebApiFaultTest, FirstRequestsCarryOnlyTheAppHeadersAndTheVersionQuerySendsZero) {
    Answer(
        R"({"result":0,"message":"","server_at":"","user":{"user_id":"u1","simple_id":"s1","access_key":"k1"}})");
    bool registered = false;
    // The callback runs after the identity is stored, so waiting for it makes sure the next
    // request can carry u1 and k1.
    world.api().userRegist()->onPostSuccess = [&](const auto&) { registered = true; };
    ASSERT_TRUE(world.Run(world.api().userRegist()->Request(), [&] { return registered; }));

    Answer(R"({"result":0,"message":"","server_at":"","access_point":"1.2.3"})");
    ASSERT_TRUE(world.Run(world.api().versionGet()->Request()));

    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 2u);
    const auto& registration = requests[0];
    // No identity exists yet, and the headers must be absent altogether, not present with empty
    // values.
    EXPECT_FALSE(registration.HasHeader("USER-ID"));
    EXPECT_FALSE(registration.HasHeader("ACCESS-KEY"));
    EXPECT_EQ(registration.GetHeader("APP-VERSION"), "1.0.0");
    EXPECT_EQ(registration.GetHeader("PLATFORM"), "2");
    // A post travels as a form with a single part, post_data, that holds the JSON text.
    ASSERT_EQ(registration.parts.size(), 1u);
    EXPECT_EQ(registration.parts[0].name, "post_data");
    EXPECT_EQ(registration.parts[0].body, R"({"dummy":0})");

    const auto& version = requests[1];
    // The version query reports 0.0.0 where registration sent 1.0.0, and now carries the identity
    // that registration brought.
    EXPECT_EQ(version.GetHeader("APP-VERSION"), "0.0.0");
    EXPECT_EQ(version.GetHeader("USER-ID"), "u1");
    EXPECT_EQ(version.GetHeader("ACCESS-KEY"), "k1");
    // The version answer holds "1.2.3" in its access_point member; it must not be taken for a new
    // server address.
    EXPECT_EQ(BaseAPI::accessPoint(), peer->origin());
}

// The access key travels with every request after the access point: an answer that names an
// origin in the clear is refused and the origin in use kept.
TEST_F(WebApiFaultTest, AccessPointThatIsNotHttpsIsRefused) {
    // Plain http, another scheme, no text at all, and https without a host.
    for (const char* origin : {"http://203.0.113.9:50002", "ftp://203.0.113.9", "", "https://"}) {
        Answer(std::string(R"({"result":0,"message":"","server_at":"","access_point":")") + origin +
               "\"}");
        int failure = 0;
        bool succeeded = false;
        AccessPointGetAPI* api = world.api().accessPointGet();
        // Both callbacks are set anew in each round because they capture that round's local
        // variables.
        api->onPostSuccess = [&](const auto&) { succeeded = true; };
        api->SetOnPostFailed([&](int error, const std::string&) { failure = error; });
        // The answer's result is 0, so the failure has to come from the client's own check of the
        // address, reported as Unknown.
        ASSERT_TRUE(world.Run(api->Request(), [&] { return failure != 0; })) << origin;
        EXPECT_FALSE(succeeded) << origin;
        EXPECT_EQ(failure, static_cast<int>(ErrorCode::Code::Unknown)) << origin;
        EXPECT_EQ(BaseAPI::accessPoint(), peer->origin()) << origin;
    }
    // The counterpart to the refusals: https with a host and port is accepted, so the check does
    // not simply reject everything.
    EXPECT_TRUE(AccessPointGetAPI::IsHttpsOrigin("https://game.example:443"));
}

TEST_F(WebApiFaultTest, EmptyPostsStayOnePartAndPutsTravelRaw) {
    // One reply carries both an element and a coin member, so it serves both requests below.
    Answer(
        R"({"result":0,"message":"","server_at":"","element":{"element_id":5,"count":1},"coin":{"coin":1,"coin_free":2}})");
    // The id and count travel in the path, as /element/5/-3, which leaves the post with nothing to
    // put in its body.
    world.api().elementAdd()->elementId = 5;
    world.api().elementAdd()->count = -3;
    ASSERT_TRUE(world.Run(world.api().elementAdd()->Request()));
    world.api().coinUse()->count = 40;
    ASSERT_TRUE(world.Run(world.api().coinUse()->Request()));

    const auto requests = peer->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/element/5/-3");
    // Even with nothing to send, the post_data part is there and holds an empty object.
    ASSERT_EQ(requests[0].parts.size(), 1u);
    EXPECT_EQ(requests[0].parts[0].name, "post_data");
    EXPECT_EQ(requests[0].parts[0].body, "{}");
    EXPECT_EQ(requests[1].method, "PUT");
    EXPECT_EQ(requests[1].target, "/coin/40");
    // A PUT has no form parts: the JSON is the request body itself.
    EXPECT_TRUE(requests[1].parts.empty());
    EXPECT_EQ(requests[1].body, R"({"dummy":0})");
}

TEST_F(WebApiFaultTest, InvalidJsonRunsNoCallback) {
    // Text that is not JSON, an array where an object is needed, an object without a result code,
    // and a result of 0 with no user.
    for (const char* body :
         {"not json", "[1,2]", R"({"message":"no result"})", R"({"result":0,"message":""})"}) {
        Answer(body);
        bool called = false;
        world.api().userGet()->onPostSuccess = [&](const auto&) { called = true; };
        // Both callbacks set the same flag, so a call to either one fails the check below.
        world.api().userGet()->SetOnPostFailed([&](int, const std::string&) { called = true; });
        // No callback is expected, so there is no condition to wait for beyond the request itself.
        ASSERT_TRUE(world.Run(world.api().userGet()->Request()));
        EXPECT_FALSE(called) << body;
    }
}

TEST_F(WebApiFaultTest, AResultCodeReachesOnPostFailed) {
    Answer(R"({"result":10100001,"message":"bad key","server_at":""})");
    int result = 0;
    std::string message;
    // A refusal taken for a success fails the test at once.
    world.api().userGet()->onPostSuccess = [&](const auto&) { FAIL(); };
    world.api().userGet()->SetOnPostFailed([&](int r, const std::string& m) {
        result = r;
        message = m;
    });
    // The variable starts at 0 and a refusal has a nonzero code, so any other value means the
    // callback has run.
    ASSERT_TRUE(world.Run(world.api().userGet()->Request(), [&] { return result != 0; }));
    EXPECT_EQ(result, 10100001);
    EXPECT_EQ(message, "bad key");
    // The refusal is also logged as an error, with the code and the server's message in one entry.
    EXPECT_TRUE(world.log.Contains("WebAPI result : 10100001\n  bad key", base::Log::Level::Error));
}

TEST_F(WebApiFaultTest, AnAnswerInTheFrameTheTimeRunsOutCountsAsCompleted) {
    Answer(
        R"({"result":0,"message":"","server_at":"","user":{"user_id":"u","simple_id":"s","access_key":"k"}})");
    UserGetAPI* userGet = world.api().userGet();
    bool succeeded = false;
    userGet->onPostSuccess = [&](const auto&) { succeeded = true; };
    // Less than two frames of time: the countdown falls below 0 in the frame after sending.
    userGet->SetTimeout(1.5f * engine::Player::DefaultFrameSeconds);
    world.player.RunFrame(engine::Player::DefaultFrameSeconds);
    // Started directly instead of through world.Run, so that the test alone decides when frame
    // time passes.
    world.api().StartRoutine(userGet->Request());
    // Move the transfer along between frames, without frame time passing, until it has ended.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // The deadline is real time, so a request that never reaches the peer cannot hang the loop,
    // while the endpoint's countdown, fed by frames, stands still.
    while (peer->requestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        world.api().pump().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The peer having the request does not mean the answer is back yet. Fifty polls with 2 ms
    // sleeps give it at least 100 ms to arrive.
    for (int i = 0; i < 50; ++i) {
        world.api().pump().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // This single frame both uses up the remaining time and finds the finished transfer; the
    // answer must win over the timeout.
    world.player.RunFrame(engine::Player::DefaultFrameSeconds);
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(world.log.Contains("Request timed out"));
}

TEST_F(WebApiFaultTest, ASilentPeerTimesOutAfterFifteenSecondsOfFrameTime) {
    // The peer leaves the request unanswered, so only the timeout can end it.
    peer->SetBehaviour(TestPeer::Behaviour::Silent);
    UserGetAPI* userGet = world.api().userGet();
    const auto id = world.api().StartRoutine(userGet->Request());
    // 14.9 s of frames: still waiting.
    world.player.RunFor(14.9);
    EXPECT_FALSE(userGet->isDone());
    EXPECT_FALSE(world.log.Contains("Request timed out"));
    // Brings the total to 15.1 s, just past the limit of 15 s.
    world.player.RunFor(0.2);
    EXPECT_TRUE(world.log.Contains("Request timed out", base::Log::Level::Warning));
    // The warning may be logged before the routine has ended, so a little more frame time passes
    // before isDone is checked.
    world.player.RunFor(0.2);
    EXPECT_TRUE(userGet->isDone());
    EXPECT_FALSE(world.api().isRoutineRunning(id));

    // The endpoints that change what the player owns wait as long as it takes.
    for (BaseAPI* api : std::vector<BaseAPI*>{world.api().elementAdd(), world.api().coinUse()}) {
        // Removes the timeout warning left by the request above, or by an earlier round, which the
        // check below would otherwise find.
        world.log.Clear();
        const auto running = world.api().StartRoutine(api->Request());
        // Four times the limit that ended the user request.
        world.player.RunFor(60);
        EXPECT_FALSE(api->isDone());
        EXPECT_FALSE(world.log.Contains("Request timed out"));
        // This request would go on waiting, so it is stopped by hand before the next endpoint
        // takes its turn.
        world.api().StopRoutine(running);
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Transport failures open the retry dialog; its only button sends a new request.
class WebApiRetryTest : public WebApiFaultTest {
protected:
    // Frames until the OK dialog has opened (0.1 s wait, then its opening animation).
    bool WaitForRetryDialog() {
        // The result tells whether the dialog opened, so callers assert it before they read its
        // texts.
        return world.RunUntil([&] { return world.okDialog().isOpen(); });
    }
    void PressOk() {
        // Raises the button's click event directly, without simulating pointer input.
        world.okDialog().m_okButton->onClick.Invoke();
        // The action runs once the closing animation has ended.
        world.RunUntil(
            [&] { return !world.okDialog().isOpen() && !world.okDialog().isAnimating(); });
    }
};

TEST_F(WebApiRetryTest, Http500AndADroppedConnectionRetryWithTheEndpointsCurrentFields) {
    // Two ways for a transfer to fail: the server answers with status 500, or the connection is
    // dropped.
    for (auto behaviour : {TestPeer::Behaviour::Fail500, TestPeer::Behaviour::Drop}) {
        peer->SetBehaviour(behaviour);
        // The peer's list of requests grows over both rounds, so this round's requests are found
        // from this index on.
        const size_t before = peer->requestCount();
        world.api().elementGet()->elementId = 7;
        // The request ends although it failed, because opening the retry dialog does not wait for
        // the player.
        ASSERT_TRUE(world.Run(world.api().elementGet()->Request()));
        ASSERT_TRUE(WaitForRetryDialog());
        EXPECT_EQ(
            world.okDialog().m_title->text(),
            External::TextTableManager::instance()->GetTextOrEmpty("Network-RetryDialogTitle"));
        // A desktop is not sent to look for a better signal.
        EXPECT_EQ(world.okDialog().m_message->text(),
                  External::TextTableManager::instance()->GetTextOrEmpty(
                      "Network-RetryDialogMessageDesktop"));
        EXPECT_TRUE(world.log.Contains("Network Error", base::Log::Level::Warning));

        // The player changed nothing, but the caller did: the retry reads the fields anew.
        world.api().elementGet()->elementId = 8;
        // The peer recovers before the button is pressed, so the retry gets an answer.
        peer->SetBehaviour(TestPeer::Behaviour::Answer);
        Answer(R"({"result":0,"message":"","server_at":"","element":{"element_id":8,"count":3}})");
        int answered = 0;
        world.api().elementGet()->onPostSuccess = [&](const auto& r) {
            answered = r.element.count;
        };
        PressOk();
        // Pressing the button shows the busy indicator before the request is sent again.
        EXPECT_TRUE(Indicator::instance()->isDisplayed());
        ASSERT_TRUE(world.RunUntil([&] { return answered == 3; }));
        const auto requests = peer->requests();
        // At least two new requests: the failed one and its retry.
        ASSERT_GE(requests.size(), before + 2);
        // The first of this round asked for element 7 and the last for 8, which shows that the
        // retry builds its path again instead of repeating the old one.
        EXPECT_EQ(requests[before].target, "/element/7");
        EXPECT_EQ(requests.back().target, "/element/8");
    }
}

TEST_F(WebApiRetryTest, AnUntrustedCertificateIsATransportFailure) {
    auto certificates = engine::TestCertificates::Make();
    ASSERT_TRUE(certificates);
    auto tlsPeer = TestPeer::Start({*certificates});
    ASSERT_TRUE(tlsPeer);
    // With no CA file given, the peer's test certificate is checked against the system's store,
    // which does not know it.
    world.Connect((*tlsPeer)->origin(), "");
    ASSERT_TRUE(world.Run(world.api().userGet()->Request()));
    ASSERT_TRUE(WaitForRetryDialog());
    // The client breaks off during the TLS handshake, before any request or identity header is
    // sent.
    EXPECT_EQ((*tlsPeer)->requestCount(), 0u);
    // The player hears that the server could not be trusted, not that the signal is weak.
    const std::string untrusted =
        External::TextTableManager::instance()->GetTextOrEmpty("Network-UntrustedDialogMessage");
    // A missing text comes back empty, and two empty texts would compare equal below, so the text
    // is first shown to exist.
    EXPECT_FALSE(untrusted.empty());
    EXPECT_EQ(world.okDialog().m_message->text(), untrusted);
}

TEST_F(WebApiRetryTest, CommonHandlerPicksTheErrorOrMaintenanceDialog) {
    struct Case {
        int code;
        const char* titleKey;
    };
    // 10000000 and 10000001 lead to the maintenance caption; 10100000 and 10200001 lead to the
    // common error title.
    for (const Case& c : {Case{10100000, "Network-CommonErrorDialogTitle"},
                          Case{10000000, "Network-MaintenanceCaption"},
                          Case{10000001, "Network-MaintenanceCaption"},
                          Case{10200001, "Network-CommonErrorDialogTitle"}}) {
        world.log.Clear();
        WebAPIManager::OnNetworkFailedCommon(c.code, "refused");
        // Refusals appear in the same OK dialog as retries, so the retry helpers work here too.
        ASSERT_TRUE(WaitForRetryDialog()) << c.code;
        EXPECT_EQ(world.okDialog().m_title->text(),
                  External::TextTableManager::instance()->GetTextOrEmpty(c.titleKey));
        // Has to match the text in OnNetworkFailedCommon letter for letter.
        EXPECT_TRUE(world.log.Contains("Netowrk Error\nError = " + ErrorCode::Name(c.code)));
        // Outside any content scene the button only closes the dialog.
        PressOk();
        EXPECT_FALSE(world.okDialog().isOpen());
    }
    world.log.Clear();
    // A code outside the cases above must still show up in the log by its number.
    WebAPIManager::OnNetworkFailedCommon(12345, "odd");
    EXPECT_TRUE(world.log.Contains("Error = 12345"));
    // Code 0 returns before the UI is looked up, so the empty unload function is not used.
    WebAPIManager::ErrorProccess(0, {});
}

}  // namespace
}  // namespace game
