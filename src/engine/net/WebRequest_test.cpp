/*
 * Drives WebRequest and WebRequestPump against a real loopback peer and checks both ends: what the
 * request reports and what the peer recorded. A fixture starts a fresh peer and pump; a test then
 * sets the peer's handler or behaviour, sends requests and alternates Wait and Poll on its own
 * thread until they finish or a deadline passes. Handlers run on the peer's threads, while
 * completion callbacks are expected on the polling thread. Parameterised suites cover body
 * contents and faults, and a second fixture repeats the exchange over TLS with matching, foreign
 * and absent CA files.
 */
#include "engine/net/WebRequest.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/net/WebRequestPump.h"
#include "engine/net/testing/TestCertificates.h"
#include "engine/net/testing/TestPeer.h"

namespace engine {
namespace {

using Outcome = WebRequest::Outcome;
using Behaviour = TestPeer::Behaviour;

// Bounds each waiting loop, so a request that hangs fails its test instead of blocking the whole
// run.
constexpr int PatienceMs = 5000;

// Polls as a frame loop would until the request is done (or patience runs out).
bool RunUntilDone(WebRequestPump& pump, const WebRequest& request) {
    // A steady clock keeps the deadline right even when the system time is changed during the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
        pump.Wait(10);
        pump.Poll();
    }
    // Asks the request again instead of the clock, so one that finishes in the last pass still
    // counts as done.
    return request.isDone();
}

// Gives each test its own peer, so recorded requests and counts start at zero. Members are
// destroyed in reverse order: the peer stops and joins its threads before the pump goes, and
// requests held as locals of a test are gone before both.
class WebRequestTest : public testing::Test {
protected:
    void SetUp() override {
        auto peer = TestPeer::Start();
        // A fatal failure here makes the framework skip the test body, which would otherwise use a
        // null m_peer.
        ASSERT_TRUE(peer.ok()) << peer.error().message;
        m_peer = std::move(peer).value();
    }

    std::string Url(const std::string& path) const { return m_peer->origin() + path; }

    WebRequestPump m_pump;
    std::unique_ptr<TestPeer> m_peer;
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsTheAnswerOnThePollingThread) {
    m_peer->SetHandler([](const TestPeer::Request&) {
        return TestPeer::Response{200, {{"X-Answer", "yes"}}, "{\"result\":0}"};
    });
    auto request = WebRequest::Get(Url("/time?x=1"));
    request->SetRequestHeader("APP-VERSION", "1.0.0");
    request->SetRequestHeader("PLATFORM", "1");
    request->SetRequestHeader("platform", "2");  // same name: replaces
    int calls = 0;
    // Starts as the id of no thread, so the comparison below also fails if the callback never ran.
    std::thread::id callbackThread;
    request->SetOnCompleted([&](WebRequest& done) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        EXPECT_EQ(&done, request.get());
    });
    ASSERT_TRUE(request->Send(m_pump).ok());
    // Send only starts the transfer; the request must not be done before the pump has run.
    EXPECT_FALSE(request->isDone());
    ASSERT_TRUE(RunUntilDone(m_pump, *request));

    EXPECT_EQ(request->outcome(), Outcome::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "{\"result\":0}");
    EXPECT_EQ(request->data().size(), request->text().size());
    EXPECT_EQ(request->GetResponseHeader("x-answer"), "yes");
    EXPECT_TRUE(request->error().empty());
    EXPECT_EQ(calls, 1);
    // The peer answers from another thread, so this shows that the completion was brought back to
    // the thread that polls.
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
    EXPECT_EQ(m_pump.activeCount(), 0u);

    const auto received = m_peer->requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, "/time?x=1");
    EXPECT_EQ(received[0].GetHeader("APP-VERSION"), "1.0.0");
    // GetHeader returns the first match, ignoring case. Had both spellings been sent, it would
    // have found "1".
    EXPECT_EQ(received[0].GetHeader("PLATFORM"), "2");
    EXPECT_FALSE(received[0].HasHeader("USER-ID"));
}

// Picks the suffix by position, so this list must keep the order and the length of the values
// given to INSTANTIATE_TEST_SUITE_P. A new value without a name here would read past the array.
std::string PostDataName(const testing::TestParamInfo<std::string>& info) {
    static const char* const names[] = {"EmptyObject", "Empty", "QuotedText", "Framing", "Large"};
    return names[info.index];
}

// Takes the peer and pump from WebRequestTest and adds the body under test as its parameter.
class PostDataTest : public WebRequestTest, public testing::WithParamInterface<std::string> {};

// The peer's own multipart parser splits the body, so the check covers the framing as well as the
// content: a boundary that also occurred in the data would cut the part short or add another.
TEST_P(PostDataTest, ArrivesAsTheOnePartPostDataUnchanged) {
    auto request = WebRequest::Post(Url("/core"), GetParam());
    ASSERT_TRUE(request->Send(m_pump).ok());
    ASSERT_TRUE(RunUntilDone(m_pump, *request));
    EXPECT_EQ(request->outcome(), Outcome::Success);

    const auto received = m_peer->requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_TRUE(received[0].GetHeader("Content-Type")->starts_with("multipart/form-data"));
    ASSERT_EQ(received[0].parts.size(), 1u);
    EXPECT_EQ(received[0].parts[0].name, "post_data");
    EXPECT_EQ(received[0].parts[0].body, GetParam());
}

// The large body of 200,000 bytes is more than the peer takes in one read of 16 KiB, so it has to
// be put together from at least a dozen reads.
INSTANTIATE_TEST_SUITE_P(
    Bodies, PostDataTest,
    testing::Values(std::string("{}"), std::string(),
                    std::string("{\"value\":\"Ai \\\"Rin\\\" \\\\ 凛\"}"),
                    // Bytes that look like multipart framing and a NUL must survive too.
                    std::string("\r\n--boundary\r\n\0binary", 20), std::string(200000, 'x')),
    PostDataName);

// The peer fills `parts` only for a multipart content type, so an empty list together with the
// exact body shows that no form framing was added.
TEST_F(WebRequestTest, PutArrivesRaw) {
    const std::string body = "{\"first_key\":1,\"value\":\"名前\"}";
    auto request = WebRequest::Put(Url("/core/1"), body);
    ASSERT_TRUE(request->Send(m_pump).ok());
    ASSERT_TRUE(RunUntilDone(m_pump, *request));
    EXPECT_EQ(request->outcome(), Outcome::Success);

    const auto received = m_peer->requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "PUT");
    EXPECT_EQ(received[0].body, body);
    EXPECT_TRUE(received[0].parts.empty());
    EXPECT_EQ(received[0].GetHeader("Content-Type"), "application/octet-stream");
}

// Has its own loop instead of RunUntilDone because progress must be sampled after each Poll. The
// final checks also need the announced length, which the peer sends as Content-Length.
TEST_F(WebRequestTest, DownloadProgressCountsBytesAndReachesOne) {
    const std::string payload(3 * 1024 * 1024, 'b');
    m_peer->SetHandler([&](const TestPeer::Request&) {
        return TestPeer::Response{200, {}, payload};
    });
    auto request = WebRequest::Get(Url("/AssetBundle/1.0/bundle"));
    ASSERT_TRUE(request->Send(m_pump).ok());
    // No Poll has run yet, so progress must read exactly zero and not some undefined ratio of 0 to
    // 0.
    EXPECT_EQ(request->downloadProgress(), 0.0f);

    float lastProgress = 0.0f;
    bool monotonic = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
        m_pump.Wait(10);
        m_pump.Poll();
        // Gathered into one flag, so a step backwards is reported once after the loop and not on
        // each pass.
        monotonic = monotonic && request->downloadProgress() >= lastProgress;
        lastProgress = request->downloadProgress();
        EXPECT_LE(lastProgress, 1.0f);
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_TRUE(monotonic);
    EXPECT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(request->downloadedBytes(), payload.size());
    EXPECT_EQ(request->expectedDownloadBytes(), payload.size());
    EXPECT_EQ(request->text().size(), payload.size());
}

// A wait moves the bytes for as long as it lasts, not only to the first that arrive: one wait
// (a virtual-clock frame's) brings a large download in whole.
TEST_F(WebRequestTest, OneWaitBringsAWholeLargeDownload) {
    const std::string payload(4 * 1024 * 1024, 'w');
    m_peer->SetHandler([&](const TestPeer::Request&) {
        return TestPeer::Response{200, {}, payload};
    });
    auto request = WebRequest::Get(Url("/AssetBundle/1.0/bundle"));
    bool called = false;
    request->SetOnCompleted([&](WebRequest&) { called = true; });
    ASSERT_TRUE(request->Send(m_pump).ok());
    // The only wait in this test; there is no loop to hide a wait that returns after the first
    // bytes.
    m_pump.Wait(PatienceMs);
    // Done is already visible after the wait, while the callback is held back until Poll. Code
    // that watches isDone() can therefore see the end of a request before its callback has run.
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(called);  // the completion runs in Poll
    m_pump.Poll();
    EXPECT_TRUE(called);
    EXPECT_EQ(request->outcome(), Outcome::Success);
    EXPECT_EQ(request->text().size(), payload.size());
}

// A receiver takes the body in place of the request: every piece in order, with the announced
// length, and the request keeps no second copy.
TEST_F(WebRequestTest, BodyReceiverTakesEveryPieceInOrderAndTheRequestKeepsNone) {
    // The odd 5 bytes keep the length from being a multiple of a round buffer size, so the last
    // piece is a partial one.
    std::string payload(3 * 1024 * 1024 + 5, '\0');
    // i * 31 alone repeats every 256 bytes; adding i / 4099 shifts the pattern as it goes on. Byte
    // 0 is 0, and byte 4352 (17 * 256) is 0 + 1 = 1, so swapped or repeated pieces show up in the
    // comparison.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 31 + i / 4099);
    m_peer->SetHandler([&](const TestPeer::Request&) {
        return TestPeer::Response{200, {}, payload};
    });
    auto request = WebRequest::Get(Url("/AssetBundle/1.0/bundle"));
    std::string received;
    std::uint64_t announced = 0;
    int pieces = 0;
    request->SetBodyReceiver([&](std::span<const std::byte> piece, std::uint64_t length) {
        received.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        announced = length;
        ++pieces;
    });
    ASSERT_TRUE(request->Send(m_pump).ok());
    ASSERT_TRUE(RunUntilDone(m_pump, *request));
    EXPECT_EQ(request->outcome(), Outcome::Success);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings of 3 MiB on a
    // mismatch.
    EXPECT_TRUE(received == payload);
    EXPECT_EQ(announced, payload.size());
    // With a single piece the order would not have been tested at all.
    EXPECT_GT(pieces, 1);
    // The bytes went to the receiver alone, yet downloadedBytes() must still count them.
    EXPECT_TRUE(request->data().empty());
    EXPECT_EQ(request->downloadedBytes(), payload.size());
}

TEST_F(WebRequestTest, AbortStopsARequestTheServerNeverAnswers) {
    m_peer->SetBehaviour(Behaviour::Silent);
    auto request = WebRequest::Get(Url("/time"));
    bool called = false;
    request->SetOnCompleted([&](WebRequest&) { called = true; });
    ASSERT_TRUE(request->Send(m_pump).ok());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    // Waits until the peer has recorded the request, so that Abort hits one that is truly in
    // flight and not one still connecting.
    while (m_peer->requestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        m_pump.Wait(10);
        m_pump.Poll();
    }
    ASSERT_EQ(m_peer->requestCount(), 1u);
    EXPECT_FALSE(request->isDone());

    request->Abort();
    // Abort takes effect at once: the request is done and has left the pump before the next Poll.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->outcome(), Outcome::Aborted);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(m_pump.activeCount(), 0u);
    // Gives a wrongly queued completion its chance to run; an aborted request must not call back.
    m_pump.Poll();
    EXPECT_FALSE(called);
    // The peer sees the client hang up.
    EXPECT_TRUE(m_peer->WaitForNoOpenConnection(PatienceMs));
}

// One way for the peer to misbehave and what the request must report for it. A status of 0 means
// that no HTTP answer arrived.
struct FaultCase {
    const char* name;
    Behaviour behaviour;
    Outcome outcome;
    long status;
    // Lets the framework print the case by its name instead of as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }
};

class FaultTest : public WebRequestTest, public testing::WithParamInterface<FaultCase> {};

// Failures must end like successes do, with a callback, and must also carry an error text. An HTTP
// error keeps the status of the answer, while a dropped connection has none to keep.
TEST_P(FaultTest, IsReportedByItsKind) {
    m_peer->SetBehaviour(GetParam().behaviour);
    auto request = WebRequest::Post(Url("/user"), "{}");
    bool called = false;
    request->SetOnCompleted([&](WebRequest&) { called = true; });
    ASSERT_TRUE(request->Send(m_pump).ok());
    ASSERT_TRUE(RunUntilDone(m_pump, *request));
    EXPECT_TRUE(called);
    EXPECT_EQ(request->outcome(), GetParam().outcome);
    EXPECT_EQ(request->responseCode(), GetParam().status);
    EXPECT_FALSE(request->error().empty());
}

// Test names may hold only letters, digits and underscores, which limits what `name` can contain.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    testing::Values(FaultCase{"Http500", Behaviour::Fail500, Outcome::HttpError, 500},
                    FaultCase{"Dropped", Behaviour::Drop, Outcome::TransportError, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, RefusedConnectionIsATransportError) {
    const std::string url = Url("/time");
    // Closes the listening socket, so nothing accepts on that port any more. The fixture stops the
    // peer a second time later, which does nothing.
    m_peer->Stop();
    auto request = WebRequest::Get(url);
    // Send still succeeds; the refusal is only known once the pump runs and is reported through
    // the outcome.
    ASSERT_TRUE(request->Send(m_pump).ok());
    ASSERT_TRUE(RunUntilDone(m_pump, *request));
    EXPECT_EQ(request->outcome(), Outcome::TransportError);
    // Leaves out the first letter, so the text matches with either "Connect" or "connect".
    EXPECT_NE(request->error().find("onnect"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, HeaderWithLineBreakIsRefusedAndNothingIsSent) {
    auto request = WebRequest::Get(Url("/time"));
    // Sent as it stands, this value would end its line and add a second header, ACCESS-KEY, to the
    // request.
    request->SetRequestHeader("USER-ID", "1\r\nACCESS-KEY: forged");
    // The setter reports nothing; the bad header comes to light in Send, which must leave the
    // request unsent and the pump empty.
    const base::Status sent = request->Send(m_pump);
    EXPECT_FALSE(sent.ok());
    EXPECT_FALSE(request->isSent());
    EXPECT_EQ(m_pump.activeCount(), 0u);

    auto badName = WebRequest::Get(Url("/time"));
    // A space is not allowed in a header name, so the name is checked as well as the value.
    badName->SetRequestHeader("BAD NAME", "x");
    EXPECT_FALSE(badName->Send(m_pump).ok());
}

TEST_F(WebRequestTest, RequestIsSentOnlyOnce) {
    auto request = WebRequest::Get(Url("/time"));
    ASSERT_TRUE(request->Send(m_pump).ok());
    // The first send is still in flight here. The peer's count of 1 at the end shows that the
    // refused call did not reach the network.
    EXPECT_FALSE(request->Send(m_pump).ok());
    ASSERT_TRUE(RunUntilDone(m_pump, *request));
    EXPECT_EQ(m_peer->requestCount(), 1u);
}

// Either request may finish first, so both callbacks do the same thing. Whichever runs first
// destroys both objects, including the one whose callback is running and one that may have
// finished in the same Poll; the other callback must then never run, hence exactly one call.
TEST_F(WebRequestTest, CallbackMayDestroyItsOwnAndOtherFinishedRequests) {
    auto first = WebRequest::Get(Url("/a"));
    auto second = WebRequest::Get(Url("/b"));
    int calls = 0;
    first->SetOnCompleted([&](WebRequest&) {
        ++calls;
        first.reset();
        second.reset();
    });
    second->SetOnCompleted([&](WebRequest&) {
        ++calls;
        first.reset();
        second.reset();
    });
    ASSERT_TRUE(first->Send(m_pump).ok());
    ASSERT_TRUE(second->Send(m_pump).ok());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    // Watches the counter and not isDone(), because the requests no longer exist after the first
    // callback.
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        m_pump.Wait(10);
        m_pump.Poll();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(m_pump.activeCount(), 0u);
}

TEST_F(WebRequestTest, ManyRequestsInFlightAllFinishWithTheirOwnAnswers) {
    m_peer->SetHandler([](const TestPeer::Request& request) {
        // Echoing the target gives each request a different body, so answers that were mixed up
        // between requests would be noticed.
        return TestPeer::Response{200, {}, "answer to " + request.target};
    });
    std::vector<std::unique_ptr<WebRequest>> requests;
    int completed = 0;
    for (int i = 0; i < 24; ++i) {
        requests.push_back(WebRequest::Get(Url("/element/" + std::to_string(i))));
        requests.back()->SetOnCompleted([&](WebRequest&) { ++completed; });
        ASSERT_TRUE(requests.back()->Send(m_pump).ok());
    }
    // Nothing has been polled since the sends, so all 24 must still be registered.
    EXPECT_EQ(m_pump.activeCount(), requests.size());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (completed < 24 && std::chrono::steady_clock::now() < deadline) {
        m_pump.Wait(10);
        m_pump.Poll();
    }
    ASSERT_EQ(completed, 24);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(requests[i]->text(), "answer to /element/" + std::to_string(i));
    }
}

TEST_F(WebRequestTest, PumpDestroyedFirstAbortsWhatIsInFlight) {
    m_peer->SetBehaviour(Behaviour::Silent);
    // A pump of its own, since the fixture's m_pump would outlive the request.
    auto pump = std::make_unique<WebRequestPump>();
    auto request = WebRequest::Get(Url("/time"));
    ASSERT_TRUE(request->Send(*pump).ok());
    pump->Poll();
    pump.reset();
    // The request outlives its pump and must already hold its final outcome, as nothing can poll
    // it any more.
    EXPECT_EQ(request->outcome(), Outcome::Aborted);
    request.reset();  // must not touch the gone pump
}

// TLS: the peer serves a certificate from a CA made in the test.
class TlsWebRequestTest : public testing::Test {
protected:
    void SetUp() override {
        auto certificates = TestCertificates::Make();
        ASSERT_TRUE(certificates.ok()) << certificates.error().message;
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("tls_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_folder);
        m_caFile = (m_folder / "ca.pem").string();
        ASSERT_TRUE(certificates->WriteCaFile(m_caFile).ok());

        // A valid authority that did not sign the peer's certificate, so its file loads but cannot
        // vouch for the peer.
        auto otherCertificates = TestCertificates::Make("Someone Else CA");
        ASSERT_TRUE(otherCertificates.ok());
        m_otherCaFile = (m_folder / "other-ca.pem").string();
        ASSERT_TRUE(otherCertificates->WriteCaFile(m_otherCaFile).ok());

        auto peer = TestPeer::Start({.certificates = *certificates});
        ASSERT_TRUE(peer.ok()) << peer.error().message;
        m_peer = std::move(peer).value();
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Returns a finished request whatever its outcome; only a failed Send or a timeout is reported
    // here. An empty `caFile` leaves the request with its default trust.
    std::unique_ptr<WebRequest> Fetch(const std::string& caFile) {
        auto request = WebRequest::Post(m_peer->origin() + "/user", "{}");
        if (!caFile.empty()) request->SetCaFile(caFile);
        EXPECT_TRUE(request->Send(m_pump).ok());
        EXPECT_TRUE(RunUntilDone(m_pump, *request));
        return request;
    }

    std::filesystem::path m_folder;
    std::string m_caFile;
    std::string m_otherCaFile;
    WebRequestPump m_pump;
    std::unique_ptr<TestPeer> m_peer;
};

TEST_F(TlsWebRequestTest, TrustedThroughTheCaFileSucceeds) {
    EXPECT_TRUE(m_peer->origin().starts_with("https://"));
    auto request = Fetch(m_caFile);
    EXPECT_EQ(request->outcome(), Outcome::Success) << request->error();
    // Must be fatal, because the next line indexes the first recorded request.
    ASSERT_EQ(m_peer->requestCount(), 1u);
    EXPECT_EQ(m_peer->requests()[0].parts.at(0).name, "post_data");
}

TEST_F(TlsWebRequestTest, UntrustedCertificateFailsWithAReason) {
    // Tries the default trust first and then the foreign authority; neither knows the one that
    // signed the peer's certificate.
    for (const std::string& caFile : {std::string(), m_otherCaFile}) {
        auto request = Fetch(caFile);
        EXPECT_EQ(request->outcome(), Outcome::TransportError) << "CA file: " << caFile;
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    }
    // The peer records a request only after the handshake, so zero shows that the client sent no
    // request data to a server it could not verify.
    EXPECT_EQ(m_peer->requestCount(), 0u);
}

TEST_F(TlsWebRequestTest, MissingCaFileFailsInsteadOfTrustingAnything) {
    // The folder exists but the file was never written. Falling back to other trust, or to none,
    // would give a different outcome.
    auto request = Fetch((m_folder / "absent.pem").string());
    EXPECT_EQ(request->outcome(), Outcome::TransportError);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(m_peer->requestCount(), 0u);
}

}  // namespace
}  // namespace engine
