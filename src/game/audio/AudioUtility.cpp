/*
 * Plays the named effects through whichever sound manager exists at the time of the call. The
 * manager is looked up afresh each time, so no pointer is kept that could outlive it.
 */
#include "game/audio/AudioUtility.h"

#include "game/audio/AudioManager.h"

namespace game::AudioUtility {

namespace {

// exists() first, so scenes built without sound log no miss on every click.
AudioManager* Manager() { return AudioManager::exists() ? AudioManager::instance() : nullptr; }

}  // namespace

// Also null when the manager exists but has no controller, as after a failed mixer setup.
AudioController* se() {
    AudioManager* manager = Manager();
    return manager ? manager->se() : nullptr;
}

AudioController* bgm() {
    AudioManager* manager = Manager();
    return manager ? manager->bgm() : nullptr;
}

void PlaySeClick(int channel) {
    if (AudioController* controller = se()) controller->Play("Click", channel);
}

void PlaySeNameDecide(int channel) {
    if (AudioController* controller = se()) controller->Play("NameDecide", channel);
}

void PlaySeShutter(int channel) {
    if (AudioController* controller = se()) controller->Play("Shutter", channel);
}

}  // namespace game::AudioUtility
