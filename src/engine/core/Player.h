#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/RequestPump.h"
#include "engine/core/SceneManager.h"

namespace engine {

// Owns one run of the game: the clock, the scenes, the request pump and the frame loop. A frame
// runs
//   scene operations → input → request pump → Start → Update → routines → LateUpdate
//   → end-of-frame routines → render (when the picture changed) → free what was destroyed.
// With a VirtualClock every frame moves the clock by its length, so tests can step minutes or
// jump hours at will; a real-time run (the game's host) measures each frame's length itself,
// paces the frames and sleeps while idleSeconds() says no frame is due.
class Player {
public:
    explicit Player(std::unique_ptr<Clock> clock);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    SceneManager& sceneManager() { return m_scenes; }
    const Clock& clock() const { return *m_clock; }
    // Null unless the run is on a virtual clock.
    VirtualClock* virtualClock() { return m_virtualClock; }

    // Builds the first scene at once, before any frame, as a started application does.
    Scene* Start(std::string_view firstScene);

    void RunFrame(float unscaledDeltaSeconds);
    void RunFrames(int count, float deltaSeconds = DefaultFrameSeconds);
    // Runs frames until that much time has passed (the last frame may be shorter).
    void RunFor(double seconds, float deltaSeconds = DefaultFrameSeconds);
    // Runs frames until the predicate holds; false if it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames,
                  float deltaSeconds = DefaultFrameSeconds);
    // Whether a frame waits for requests in flight before it runs.
    enum class RequestWait {
        None,        // frames never wait (real-time runs, tests that move the pump themselves)
        UpToAFrame,  // virtual-clock runs: a frame takes no real time but an answer does, so
                     // while requests are in flight each frame first gives them up to
                     // DefaultFrameSeconds of real time
        Num
    };
    // The pump of the run's web requests, owned from now on and polled once a frame before the
    // components' Update. It outlives the scenes, whose requests it carries.
    void SetRequestPump(std::unique_ptr<RequestPump> pump, RequestWait wait = RequestWait::None);
    // Null until one is set.
    RequestPump* requestPump() { return m_requestPump.get(); }

    // Seconds of real time the loop may wait before it must run the next frame: 0 when a frame
    // is wanted at once (the picture is dirty, something animates, a routine checks every
    // frame, a scene operation is pending), the time to the earliest routine's or timer's wake
    // otherwise, FrameSchedule::Never when nothing but input can change anything.
    double idleSeconds() const;
    // Frames whose picture was drawn (the render hooks ran); a frame that would show the same
    // picture as the one before is not drawn.
    std::int64_t drawnFrames() const { return m_drawnFrames; }

    // The application goes to the background (true) or comes back; every active component's
    // OnApplicationPause runs, then Application::pauseChanged.
    void SetPaused(bool paused);

    // Hooks for the layers above the core: input is polled before Update, the frame is drawn
    // after the end-of-frame routines when its picture is dirty.
    Event<> beforeUpdate;
    Event<> render;

    static constexpr float DefaultFrameSeconds = 1.0f / 60.0f;

private:
    // Reads what the frame asked for (requests, routine waits, scene operations) into the time
    // the next frame is due.
    void ScheduleNextFrame();

    std::unique_ptr<Clock> m_clock;
    VirtualClock* m_virtualClock = nullptr;
    // Declared before the scenes, so that it is destroyed after them.
    std::unique_ptr<RequestPump> m_requestPump;
    RequestWait m_requestWait = RequestWait::None;
    SceneManager m_scenes;
    std::int64_t m_drawnFrames = 0;
    // Real time by which the next frame is due, from the last frame's requests and waits.
    double m_nextFrameDue = 0.0;
};

}  // namespace engine
