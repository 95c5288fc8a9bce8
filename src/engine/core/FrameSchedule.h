#pragma once

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {

// What the coming frames need, told from anywhere on the main thread: whether the picture
// changed since it was last drawn, and how soon the loop must run another frame. The Player
// draws a frame only when it is dirty, and a real-time loop sleeps (waiting for input) while
// no frame is wanted.
//
// Whatever changes what is shown marks the schedule dirty: property setters of transforms,
// graphics and groups, objects made, moved, shown, hidden or destroyed, texture uploads.
// Whatever moves by itself over frames (a tween, an animation, typed text, particles, a request
// in flight) asks for the next frame; whatever changes later at a known time (a countdown's
// next second) asks for a frame by then.
class FrameSchedule {
public:
    static constexpr double Never = std::numeric_limits<double>::infinity();

    static void MarkDirty() { s_dirty = true; }
    static bool dirty() { return s_dirty; }
    // Sets the field and marks the schedule dirty when the value differs: a setter that is
    // called every frame with the same value keeps a still screen still.
    template <typename T, typename U>
    static void Assign(T& field, U&& value) {
        if (field == value) return;
        field = std::forward<U>(value);
        s_dirty = true;
    }

    // Run the next frame at the frame rate instead of sleeping.
    static void RequestFrame() { s_wakeIn = 0.0; }
    // Run a frame within this many seconds of real time from now.
    static void RequestFrameIn(double seconds) {
        s_wakeIn = std::min(s_wakeIn, std::max(0.0, seconds));
    }
    // Seconds until the earliest frame asked for since the last TakeWake; Never when none.
    static double wakeIn() { return s_dirty ? 0.0 : s_wakeIn; }

    // Called by the Player: the frame is about to be drawn (the picture it draws is clean), or
    // its requests have been read.
    static void ClearDirty() { s_dirty = false; }
    static double TakeWake() { return std::exchange(s_wakeIn, Never); }
    // A new run: dirty (nothing has been drawn yet), no requests.
    static void Reset() {
        s_dirty = true;
        s_wakeIn = Never;
    }

private:
    static inline bool s_dirty = true;
    static inline double s_wakeIn = Never;
};

}  // namespace engine
