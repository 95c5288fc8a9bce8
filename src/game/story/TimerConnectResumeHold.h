#pragma once

#include "game/ui/ConnectResumeHold.h"

namespace game {

// The interval timer behind ConnectResumeHold: the running TimerManager's isConnectResume and
// the pause it still owes. Does nothing while there is no timer.
class TimerConnectResumeHold : public ConnectResumeHold {
public:
    void SetConnectResume(bool resume) override;
    void ApplyWaitingSuspend() override;
};

}  // namespace game
