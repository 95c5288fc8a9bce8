#pragma once

#include <string>

#include "base/Result.h"

namespace engine {
class Player;
class GameObject;
}  // namespace engine

namespace engine {

// What a driver script acts on: a running game, headless or in a window.
class DriverHost {
public:
    virtual ~DriverHost() = default;

    virtual engine::Player& player() = 0;
    // Runs this many frames (in a window: paced in real time).
    virtual void RunFrames(int count) = 0;
    // Runs frames over this many seconds of game time.
    virtual void RunFor(double seconds) = 0;
    // Both the wall clock and the real-time clock move on by this much, without frames.
    virtual void AdvanceClocks(double seconds) = 0;
    // Only the device's wall clock moves (the player set the clock); may be negative.
    virtual void ShiftWallClock(double seconds) = 0;
    // Draws the current frame into a PNG file.
    virtual base::Status SaveScreenshot(const std::string& path) = 0;
    // True once the window was closed or the game asked to quit.
    virtual bool isClosed() const = 0;

    // Presses and releases a pointer on the object as a finger would; fails, saying why, when
    // the object is not clickable (inactive, not interactable, covered).
    virtual base::Status Click(engine::GameObject& object) = 0;
    virtual base::Status Drag(engine::GameObject& object, float dx, float dy) = 0;
    // Selects the object's input field, types the text and ends the edit.
    virtual base::Status Type(engine::GameObject& object, const std::string& text) = 0;
    // The text shown by the object's label or input field; fails when it has none.
    virtual base::Result<std::string> TextOf(const engine::GameObject& object) const = 0;
};

}  // namespace engine
