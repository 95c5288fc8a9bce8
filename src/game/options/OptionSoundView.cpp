/*
 * Ties a channel's slider and mute toggle to Config, to the shared setting controller and to the
 * mixer. Both widgets' events run ReferVolume, which spreads the new state, and then
 * PlayCheckClip. Changes arriving from the setting controller move the widgets and so take the
 * same path. Two flags shape it: isIgnoreRquest suppresses saving and samples, and
 * m_followingSetting also keeps the value from being written back to its source.
 */
#include "game/options/OptionSoundView.h"

#include <cmath>
#include <random>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/audio/AudioManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/AudioSettingManager.h"

namespace game {
namespace {

using Setting = UserSaveData::ConfigData::Setting;

// Points into the config passed in, so writing through the result changes that object; Num has no
// setting and gives null.
Setting* ConfigSetting(UserSaveData::ConfigData& config, OptionSoundView::Type type) {
    switch (type) {
        case OptionSoundView::Type::Bgm: return &config.bgm;
        case OptionSoundView::Type::Se: return &config.se;
        case OptionSoundView::Type::Voice: return &config.voice;
        default: return nullptr;
    }
}

// The count must be at least 1, as 0 - 1 would wrap to the largest size_t. A count of 3 picks 0, 1
// or 2. The generator is seeded once and shared by all rows.
size_t PickIndex(size_t count) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<size_t>(0, count - 1)(random);
}

}  // namespace

void OptionSoundView::Start() {
    // Raised for the whole setup, so values delivered during subscribing are neither saved nor
    // sounded.
    isIgnoreRquest = true;
    if (m_slider) {
        m_subscriptions += m_slider->onValueChanged.Subscribe([this](float value) {
            ReferVolume(static_cast<int>(std::lround(value)), muted());
            PlayCheckClip();
        });
    }
    if (m_toggle) {
        m_subscriptions += m_toggle->onValueChanged.Subscribe([this](bool mute) {
            ReferVolume(sliderVolume(), mute);
            PlayCheckClip();
        });
    }
    if (AudioSettingController* saved = setting()) {
        // What comes from the setting is already in Config: the row only shows and applies it.
        m_subscriptions += saved->OnChangeVolumeAsObservable().Subscribe([this](int volume) {
            // Must be set before the slider moves, since the slider's event reads it in
            // ReferVolume.
            m_followingSetting = true;
            SetQuietly([&] {
                if (m_slider) m_slider->SetValue(static_cast<float>(volume));
            });
            m_followingSetting = false;
        });
        m_subscriptions += saved->OnChangeMuteAsObservable().Subscribe([this](bool mute) {
            m_followingSetting = true;
            SetQuietly([&] {
                if (m_toggle) m_toggle->SetIsOn(mute);
            });
            m_followingSetting = false;
        });
    }
    // The number shows even when the slider did not move.
    if (m_text) m_text->SetText(std::to_string(sliderVolume()));
    isIgnoreRquest = false;
}

void OptionSoundView::ReferVolume(int volume, bool mute) {
    if (m_text) m_text->SetText(std::to_string(volume));
    UserDataManager* store = m_followingSetting ? nullptr : UserDataManager::instance();
    if (store) {
        if (Setting* saved = ConfigSetting(store->configData(), m_type)) {
            saved->volume = volume;
            saved->mute = mute;
            // During a quiet change Config is still updated in memory; writing it out is left to
            // the caller, as in the default reset.
            if (!isIgnoreRquest) store->Save(SaveDataType::Config);
        }
    }
    if (AudioSettingController* shown = m_followingSetting ? nullptr : setting()) {
        // The setting controller may report these values back to the row's own subscriptions;
        // quiet mode keeps that from sounding.
        SetQuietly([&] {
            shown->SetVolume(volume);
            shown->SetMute(mute);
        });
    }
    // Reached also when following the setting, so the mixer takes on saved values.
    if (AudioController* controller = channel()) {
        controller->SetCategoryVolume(AudioController::ConvertVolumeToVolumeRate(volume), mute);
    }
}

void OptionSoundView::PlayCheckClip() {
    // The one-time skip is used up by this call even when quiet mode alone would have stopped it.
    if (isIgnoreRquest || isIgnoreRequestOnce) {
        isIgnoreRequestOnce = false;
        return;
    }
    AudioController* controller = channel();
    if (!controller || m_checkAudioClip.empty()) return;
    controller->Play(m_checkAudioClip[PickIndex(m_checkAudioClip.size())], 0);
}

void OptionSoundView::SetDefault() {
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    // A local copy that must outlive the pointer taken into it below.
    UserSaveData::ConfigData defaults = store->DefaultConfigData();
    const Setting* setting = ConfigSetting(defaults, m_type);
    if (!setting) return;
    SetQuietly([&] {
        // Set with notification, because the widget events are what carry the default into Config
        // and the mixer.
        if (m_slider) m_slider->SetValue(static_cast<float>(setting->volume));
        if (m_toggle) m_toggle->SetIsOn(false);
    });
}

AudioSettingController* OptionSoundView::setting() const {
    if (!m_audioSettingManager) return nullptr;
    switch (m_type) {
        case Type::Bgm: return &m_audioSettingManager->bgm();
        case Type::Se: return &m_audioSettingManager->se();
        case Type::Voice: return &m_audioSettingManager->voice();
        default: return nullptr;
    }
}

AudioController* OptionSoundView::channel() const {
    AudioManager* audio = AudioManager::exists() ? AudioManager::instance() : nullptr;
    if (!audio) return nullptr;
    switch (m_type) {
        case Type::Bgm: return audio->bgm();
        case Type::Se: return audio->se();
        case Type::Voice: return audio->voice();
        default: return nullptr;
    }
}

int OptionSoundView::sliderVolume() const {
    return m_slider ? static_cast<int>(std::lround(m_slider->value())) : 0;
}

bool OptionSoundView::muted() const { return m_toggle && m_toggle->isOn(); }

// Puts back the earlier value instead of false, so calls can nest: in SetDefault the slider's
// event reaches ReferVolume, whose own quiet block ends with the flag still true for the toggle
// that follows.
void OptionSoundView::SetQuietly(const std::function<void()>& change) {
    const bool was = isIgnoreRquest;
    isIgnoreRquest = true;
    change();
    isIgnoreRquest = was;
}

}  // namespace game
