#pragma once

namespace game {

// How a screen that sends the player away for a while (an in-app web page) holds back the
// interval timer's catching up after a pause. The ui only tells; the System scene fills this in
// with the timer.
class ConnectResumeHold {
public:
    virtual ~ConnectResumeHold() = default;

    // Sets or clears the timer's isConnectResume flag.
    virtual void SetConnectResume(bool resume) = 0;
    // Applies the paused time when a return from a pause came while the flag was clear.
    virtual void ApplyWaitingSuspend() = 0;
};

}  // namespace game
