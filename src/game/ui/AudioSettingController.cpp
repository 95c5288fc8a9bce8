/*
 * Applies a saved setting as two separate writes, volume before mute.
 */
#include "game/ui/AudioSettingController.h"

namespace game {

void AudioSettingController::Set(const Setting& setting) {
    SetVolume(setting.volume);
    SetMute(setting.mute);
}

}  // namespace game
