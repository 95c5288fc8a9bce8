/*
 * Passes the hold's calls on to the running TimerManager, and applies a pause only if a resume was
 * held back meanwhile.
 */
#include "game/story/TimerConnectResumeHold.h"

#include "game/story/TimerManager.h"

namespace game {

void TimerConnectResumeHold::SetConnectResume(bool resume) {
    if (TimerManager::exists()) TimerManager::instance()->SetIsConnectResume(resume);
}

void TimerConnectResumeHold::ApplyWaitingSuspend() {
    if (!TimerManager::exists()) return;
    TimerManager* timer = TimerManager::instance();
    if (timer->isConnectWait()) timer->AddTimeSuspend();
}

}  // namespace game
