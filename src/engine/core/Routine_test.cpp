/*
 * Checks when a routine runs, waits, resumes and is freed. The fixture runs a Player on a virtual
 * clock with one scene holding a Host; each test starts a routine on that Host, steps frames by
 * hand and compares what the routine wrote into the test's variables. The routines take those
 * variables as reference parameters, which the coroutine frame keeps. A lambda capture would live
 * in the temporary closure, which is gone once the StartRoutine statement ends.
 */
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// A component that runs whatever routine a test gives it.
class Host : public Component {};

class RoutineTest : public testing::Test {
protected:
    RoutineTest() : player(std::make_unique<VirtualClock>()) {
        player.sceneManager().RegisterScene(
            "Test", [](Scene& scene) { scene.CreateRoot("Host").AddComponent<Host>(); });
        // Start needs the builder registered above; the Host can be looked up only once the scene
        // is built.
        scene = player.Start("Test");
        host = scene->FindComponent<Host>();
    }

    Player player;
    Scene* scene = nullptr;
    Host* host = nullptr;
    std::vector<std::string> trace;
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenOnceAFrame) {
    host->StartRoutine([](std::vector<std::string>& t) -> Routine {
        t.push_back("start");
        co_await NextFrame();
        t.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        t.push_back("frame " + std::to_string(Time::frameCount()));
    }(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"start"}));
    // The third frame finds nothing left to resume, so the trace stays at two frame entries.
    player.RunFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, SecondsCountGameTime) {
    bool done = false;
    host->StartRoutine([](bool& d) -> Routine {
        co_await Seconds(0.5);
        d = true;
    }(done));
    // 0.45 seconds falls short of the 0.5 asked for; the next 0.1 brings the total to 0.55.
    player.RunFor(0.45);
    EXPECT_FALSE(done);
    player.RunFor(0.1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, UntilGoesOnAtOnceWhenAlreadyTrueAndWhileWaitsFrameByFrame) {
    int counter = 0;
    bool passed = false;
    host->StartRoutine([](int& c, bool& p) -> Routine {
        co_await Until([] { return true; });
        p = true;
        co_await While([&c] { return c < 3; });
        c = 100;
    }(counter, passed));
    // No frame has run yet, so a condition that already holds can't have suspended the routine.
    EXPECT_TRUE(passed);
    // 2 < 3 still holds, so the frame leaves the routine waiting; with 3 the condition fails and
    // the routine writes 100.
    counter = 2;
    player.RunFrame(0.016f);
    EXPECT_EQ(counter, 2);
    counter = 3;
    player.RunFrame(0.016f);
    EXPECT_EQ(counter, 100);
}

Routine Child(std::vector<std::string>& t) {
    t.push_back("child begins");
    co_await NextFrame();
    t.push_back("child ends");
}

// The wait is far longer than any run here, so a routine awaiting this ends only by being stopped.
Routine Forever() { co_await Seconds(1e9); }

// Marks its flag when the frame that holds it is freed.
struct Probe {
    // The flag must outlive the coroutine frame, because the destructor writes through this
    // pointer.
    bool* freed;
    ~Probe() { *freed = true; }
};

TEST_F(RoutineTest, AwaitingARoutineStartsItAndResumesWhenItEnds) {
    host->StartRoutine([](std::vector<std::string>& t) -> Routine {
        t.push_back("parent");
        co_await Child(t);
        t.push_back("parent again");
    }(trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"parent", "child begins"}));
    // One frame is enough for both: the parent goes on in the frame in which the child ends.
    player.RunFrame(0.016f);
    EXPECT_EQ(trace,
              (std::vector<std::string>{"parent", "child begins", "child ends", "parent again"}));
}

// A value that takes two frames to come, from a routine that itself awaits one.
Co<int> CoDoubled(int value) {
    co_await NextFrame();
    co_return value * 2;
}

Co<std::string> CoDescribed(int value) {
    const int doubled = co_await CoDoubled(value);
    co_await NextFrame();
    co_return "got " + std::to_string(doubled);
}

TEST_F(RoutineTest, AValueRoutineHandsItsResultToTheAwaitingRoutine) {
    std::string answer;
    bool ended = false;
    host->StartRoutine([](std::string& a, bool& e) -> Routine {
        a = co_await CoDescribed(21);
        e = true;
    }(answer, ended));
    // The first frame resumes CoDoubled, which hands 42 to CoDescribed, which then waits again;
    // the second frame delivers the string.
    player.RunFrame(0.016f);
    EXPECT_FALSE(ended);
    player.RunFrame(0.016f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(answer, "got 42");
}

TEST_F(RoutineTest, StoppingTheAwaitingRoutineFreesTheValueRoutinesFrame) {
    bool freed = false;
    bool resumed = false;
    const auto id = host->StartRoutine([](bool& f, bool& r) -> Routine {
        auto waitsForever = [](bool& freedFlag) -> Co<int> {
            // The probe sits in the middle of three nested routines, so its flag shows that
            // stopping the outermost one also frees what it awaits.
            Probe probe{&freedFlag};
            co_await Forever();
            co_return 1;
        };
        const int value = co_await waitsForever(f);
        r = value == 1;
    }(freed, resumed));
    player.RunFrames(2);
    EXPECT_FALSE(freed);
    host->StopRoutine(id);
    EXPECT_TRUE(freed);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    std::int64_t resumedAt = -1;
    host->StartRoutine([](std::int64_t& at) -> Routine {
        // Brings the routine into frame 1 first, so that a result of 1 proves the second wait
        // didn't cost another frame.
        co_await NextFrame();
        co_await EndOfFrame();
        at = Time::frameCount();
    }(resumedAt));
    player.RunFrame(0.016f);
    EXPECT_EQ(resumedAt, 1);
}

TEST_F(RoutineTest, StoppingOrDestroyingTheComponentFreesTheFrames) {
    bool freed = false;
    bool ranOn = false;
    const auto id = host->StartRoutine([](bool& f, bool& r) -> Routine {
        Probe probe{&f};
        co_await Forever();
        r = true;
    }(freed, ranOn));
    EXPECT_TRUE(host->isRoutineRunning(id));
    host->StopRoutine(id);
    EXPECT_TRUE(freed);
    // Frames run after the stop give a routine that was still scheduled the chance to show itself.
    player.RunFrames(2);
    EXPECT_FALSE(ranOn);

    bool freedOnDestroy = false;
    host->StartRoutine([](bool& f) -> Routine {
        Probe probe{&f};
        co_await Seconds(100);
    }(freedOnDestroy));
    // The flag is checked with no frame in between: Destroy itself must free the routine, without
    // waiting for a sweep.
    Component::Destroy(host);
    EXPECT_TRUE(freedOnDestroy);
}

// A first step that stops its own component's routines (a handler it calls ends the component)
// keeps its frame until it reaches its first wait.
TEST_F(RoutineTest, ARoutineThatStopsItsComponentAtOnceIsFreedAfterItsFirstStep) {
    bool freed = false;
    bool ranToTheWait = false;
    const auto id = host->StartRoutine([](Host& h, bool& f, bool& r) -> Routine {
        Probe probe{&f};
        h.StopAllRoutines();
        // Records that the probe was still alive after the stop, that is, the running step kept
        // its frame.
        r = !f;
        co_await NextFrame();
        ADD_FAILURE() << "a stopped routine ran on";
    }(*host, freed, ranToTheWait));
    // The routine was stopped before StartRoutine returned, so the caller gets 0 rather than an
    // id.
    EXPECT_EQ(id, 0u);
    EXPECT_TRUE(ranToTheWait);
    EXPECT_TRUE(freed);
    player.RunFrames(2);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    bool ran = false;
    host->StartRoutine([](bool& r) -> Routine {
        co_await NextFrame();
        r = true;
    }(ran));
    // The object is active again before the frames run, so the routine stays silent because it was
    // stopped, not because its object is inactive.
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    player.RunFrames(2);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
