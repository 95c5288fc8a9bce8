#pragma once

#include "game/save/UserSaveData.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// One sound channel's saved setting as the option page's views follow it: a volume 0…10 and a
// mute flag. Writing a value the controller already has notifies no one.
class AudioSettingController {
public:
    using Setting = UserSaveData::ConfigData::Setting;

    AudioSettingController() = default;
    AudioSettingController(const AudioSettingController&) = delete;
    AudioSettingController& operator=(const AudioSettingController&) = delete;

    int volume() const { return m_volume.value(); }
    void SetVolume(int volume) { m_volume.SetValue(volume); }
    bool mute() const { return m_mute.value(); }
    void SetMute(bool mute) { m_mute.SetValue(mute); }
    void Set(const Setting& setting);

    // The current value at once, then every change.
    rx::Observable<int> OnChangeVolumeAsObservable() { return m_volume.AsObservable(); }
    rx::Observable<bool> OnChangeMuteAsObservable() { return m_mute.AsObservable(); }

private:
    rx::ReactiveProperty<int> m_volume{Setting::DefaultVolume};
    rx::ReactiveProperty<bool> m_mute{false};
};

}  // namespace game
