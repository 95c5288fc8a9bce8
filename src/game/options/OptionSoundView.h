#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace game {

class AudioController;
class AudioSettingController;
class AudioSettingManager;

// One channel's volume row: a slider 0…10, its number and a mute toggle. Each change the player
// makes is stored in Config and saved at once, applied to the channel's mixer volume, and
// sounded with one of the row's sample clips. While the row sets itself (from the saved setting,
// or the default reset) nothing is saved and nothing sounds.
class OptionSoundView : public engine::Component {
public:
    enum class Type { Bgm = 0, Se = 1, Voice = 2, Num };

    // Settings of the scene; borrowed from it.
    AudioSettingManager* m_audioSettingManager = nullptr;
    Type m_type = Type::Bgm;
    engine::ui::Slider* m_slider = nullptr;
    engine::ui::Text* m_text = nullptr;
    engine::ui::Toggle* m_toggle = nullptr;
    // Keys of the channel's clips; one, picked at random, plays on the channel's player 0.
    std::vector<std::string> m_checkAudioClip;

    // The next sample the row would play is skipped.
    bool isIgnoreRequestOnce = false;
    // True while the row sets itself: no save, no sample.
    bool isIgnoreRquest = false;

    void ReferVolume(int volume, bool mute);
    void PlayCheckClip();
    // The default configuration's volume, unmuted, without saving or sounding.
    void SetDefault();

    void Start() override;
    std::string typeName() const override { return "OptionSoundView"; }

private:
    AudioSettingController* setting() const;
    AudioController* channel() const;
    int sliderVolume() const;
    bool muted() const;
    // Runs `change` as the row's own, neither saved nor sounded.
    void SetQuietly(const std::function<void()>& change);

    // Set while the row follows its setting controller, whose values Config already holds.
    bool m_followingSetting = false;
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
