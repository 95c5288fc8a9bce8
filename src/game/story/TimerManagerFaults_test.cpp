// The interval timer against a loopback peer that answers badly on demand: unreadable answers end
// the timer's waits with a failure, transport failures wait for the retry dialog's new request.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/net/testing/TestPeer.h"
#include "engine/ui/Button.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/story/TimerManager.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"

namespace game {
namespace {

using engine::TestPeer;
using testing::TimerFolder;
using testing::TimerWorld;

// Each field of this answer is valid, so a test breaks one part by registering another body for
// the same path.
constexpr const char* TimeAnswer = R"({"result":0,"message":"","time":"2026-12-01 10:00:00"})";
// The answer's time as ticks of 100 ns since 0001-01-01, with no time zone applied: 739,950 days
// of 864,000,000,000 ticks up to 2026-12-01, plus 10 hours of 36,000,000,000.
constexpr base::Ticks TimeAnswerTicks = 639'317'160'000'000'000;

class TimerFaultTest : public ::testing::Test {
protected:
    TimerFaultTest() {
        auto started = TestPeer::Start();
        EXPECT_TRUE(started);
        peer = std::move(started).value();
        world = std::make_unique<TimerWorld>(folder.path(), TimerWorld::Options{.network = true});
        world->api().Configure(peer->origin(), "");
        // The automatic refresh stays off: these tests start every request themselves.
        Answer("/time", TimeAnswer);
    }
    // The handler reads m_mutex and m_answers, which are declared after the peer and so are
    // destroyed before it. The peer has to stop here, while both still exist, and the world goes
    // first so that no client is left talking to a stopped peer.
    ~TimerFaultTest() override {
        world.reset();
        peer->Stop();
    }

    // Answers requests whose target starts with `prefix` with `body`; others get "{}".
    void Answer(std::string prefix, std::string body) {
        {
            // Guards the list against a handler call that comes at the same time. The scope ends
            // before SetHandler, so m_mutex is not held during the call into the peer.
            std::lock_guard lock(m_mutex);
            m_answers.emplace_back(std::move(prefix), std::move(body));
        }
        peer->SetHandler([this](const TestPeer::Request& request) {
            std::lock_guard lock(m_mutex);
            // Searched from the newest entry back, so a later Answer for the same prefix replaces
            // an earlier one: after Answer("/time", "not json") the constructor's good answer is
            // no longer reached.
            for (auto it = m_answers.rbegin(); it != m_answers.rend(); ++it) {
                if (request.target.rfind(it->first, 0) == 0) {
                    return TestPeer::Response{
                        200, {{"Content-Type", "application/json"}}, it->second};
                }
            }
            return TestPeer::Response{200, {{"Content-Type", "application/json"}}, "{}"};
        });
    }

    struct Refresh {
        bool called = false;
        bool success = false;
        base::Ticks date = 0;
    };
    // Starts a forced refresh; the result fills in when it ends.
    std::uint64_t StartRefresh(Refresh& refresh) {
        // Both callbacks write through a reference, so the caller's Refresh must outlive the
        // routine; the tests wait for the routine to end before theirs goes out of scope. Only the
        // date callback sets called, which lets a test see that it ran even when the refresh
        // failed.
        return world->timer().StartRoutine(world->timer().CoForceGetNetworkDate(
            [&refresh](base::Ticks date) {
                refresh.called = true;
                refresh.date = date;
            },
            [&refresh](bool success, int) { refresh.success = success; }));
    }

    DialogOk& okDialog() { return *Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok); }

    TimerFolder folder{"timer-faults"};
    std::unique_ptr<TestPeer> peer;
    std::unique_ptr<TimerWorld> world;

private:
    std::mutex m_mutex;
    std::vector<std::pair<std::string, std::string>> m_answers;
};

TEST_F(TimerFaultTest, UnreadableTimeAnswersEndTheRefreshWithAFailure) {
    // Three ways to be unreadable: no JSON at all, a good result without the time, and a time that
    // is no date.
    for (const char* body : {"not json", R"({"result":0,"message":""})",
                             R"({"result":0,"message":"","time":"soon"})"}) {
        Answer("/time", body);
        Refresh refresh;
        const auto id = StartRefresh(refresh);
        ASSERT_TRUE(world->RunUntil([&] { return !world->timer().isRoutineRunning(id); })) << body;
        EXPECT_TRUE(refresh.called) << body;
        EXPECT_FALSE(refresh.success) << body;
        EXPECT_FALSE(world->timer().hasNetworkDate()) << body;
        // A new refresh first waits for one that is running, so a failed one must not stay marked
        // as running.
        EXPECT_FALSE(world->timer().isNetworkDateRefreshing()) << body;
    }
    // The same timer now gets a readable answer, which shows that the three failures left nothing
    // behind that blocks a refresh.
    Answer("/time", TimeAnswer);
    Refresh refresh;
    const auto id = StartRefresh(refresh);
    ASSERT_TRUE(world->RunUntil([&] { return !world->timer().isRoutineRunning(id); }));
    EXPECT_TRUE(refresh.success);
    EXPECT_EQ(refresh.date, TimeAnswerTicks);
}

TEST_F(TimerFaultTest, UnreadableStartDateAnswerReportsMinusOne) {
    // The list of cores is a string here, while /time still answers well, so the failure comes
    // from the start date alone.
    Answer("/core", R"({"result":0,"message":"","cores":"none"})");
    // Starts at 0 so that -1 can only come from the callback.
    std::int64_t elapsed = 0;
    ASSERT_TRUE(world->Run(
        world->timer().CoGetServerElapsedMilliTime([&](std::int64_t value) { elapsed = value; })));
    EXPECT_EQ(elapsed, -1);
    EXPECT_EQ(world->timer().intervalTimePostTick().lastPostDateTicks, -1);

    bool called = false;
    bool posted = true;
    Answer("/core", "not json");
    ASSERT_TRUE(world->Run(world->timer().CoPostLastUpDate(TimeAnswerTicks, [&](bool ok, int) {
        called = true;
        posted = ok;
    })));
    EXPECT_TRUE(called);
    EXPECT_FALSE(posted);
    // A date whose post failed is not kept as the last posted one; otherwise elapsed time would be
    // counted from a date the server never confirmed.
    EXPECT_EQ(world->timer().intervalTimePostTick().lastPostDateTicks, -1);
}

TEST_F(TimerFaultTest, TransportFailureWaitsForTheRetriedAnswer) {
    peer->SetBehaviour(TestPeer::Behaviour::Drop);
    Refresh refresh;
    const auto id = StartRefresh(refresh);
    ASSERT_TRUE(world->RunUntil([&] { return okDialog().isOpen(); }));
    // Nobody presses the button during these five seconds, so the refresh must neither give up nor
    // report a result.
    world->player.RunFor(5.0);
    EXPECT_TRUE(world->timer().isRoutineRunning(id));
    EXPECT_TRUE(world->timer().isNetworkDateRefreshing());

    // The peer has to answer again before the button is pressed, because the press sends the new
    // request.
    peer->SetBehaviour(TestPeer::Behaviour::Answer);
    okDialog().m_okButton->onClick.Invoke();
    ASSERT_TRUE(world->RunUntil([&] { return !world->timer().isRoutineRunning(id); }));
    // The retried answer reaches the callbacks of the first call: it is still the routine with the
    // same id that ends.
    EXPECT_TRUE(refresh.success);
    EXPECT_EQ(refresh.date, TimeAnswerTicks);
    EXPECT_TRUE(world->timer().hasNetworkDate());
}

}  // namespace
}  // namespace game
