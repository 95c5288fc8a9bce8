#pragma once

#include "engine/core/Component.h"
#include "game/ui/AudioSettingController.h"

namespace game {

// The three channels' settings on the hub, filled from the Config record when the hub starts;
// the option page's volume rows follow them.
class AudioSettingManager : public engine::Component {
public:
    AudioSettingController& bgm() { return m_bgm; }
    AudioSettingController& se() { return m_se; }
    AudioSettingController& voice() { return m_voice; }

    void Set(const AudioSettingController::Setting& bgmSetting,
             const AudioSettingController::Setting& seSetting,
             const AudioSettingController::Setting& voiceSetting);

    std::string typeName() const override { return "AudioSettingManager"; }

private:
    AudioSettingController m_bgm;
    AudioSettingController m_se;
    AudioSettingController m_voice;
};

}  // namespace game
