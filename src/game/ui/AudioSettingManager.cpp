/*
 * Hands each channel its saved setting; the three parameters share one type, so the compiler
 * cannot notice swapped arguments.
 */
#include "game/ui/AudioSettingManager.h"

namespace game {

void AudioSettingManager::Set(const AudioSettingController::Setting& bgmSetting,
                              const AudioSettingController::Setting& seSetting,
                              const AudioSettingController::Setting& voiceSetting) {
    m_bgm.Set(bgmSetting);
    m_se.Set(seSetting);
    m_voice.Set(voiceSetting);
}

}  // namespace game
