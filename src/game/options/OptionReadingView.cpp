/*
 * Links two sliders to the stored reading settings. Enabling the rows loads the levels into
 * sliders and labels; a later slider change reads both sliders back, refreshes the labels and
 * saves the pair.
 */
#include "game/options/OptionReadingView.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/story/NovelReadingSetting.h"

namespace game {
namespace {

using External::TextTableManager;

// Rounds to the nearest level, so 2.6 gives 3; a missing slider yields the fallback.
int Level(const engine::ui::Slider* slider, int fallback) {
    return slider ? static_cast<int>(std::lround(slider->value())) : fallback;
}

// Keeps one decimal, so 2 seconds is put into the text as "2.0".
std::string SecondsText(float seconds) {
    char number[16];
    std::snprintf(number, sizeof number, "%.1f", seconds);
    return External::StringFormat::Format(TextTableManager::TextOf("Hub-OptionSeconds"),
                                          std::string(number));
}

}  // namespace

void OptionReadingView::Start() {
    for (engine::ui::Slider* slider : {m_textSpeedSlider, m_autoWaitSlider}) {
        if (slider) m_subscriptions += slider->onValueChanged.Subscribe([this](float) { OnChange(); });
    }
}

void OptionReadingView::OnEnable() {
    const NovelReadingSetting stored = NovelReadingSetting::Load();
    using engine::ui::Slider;
    if (m_textSpeedSlider) {
        // Silent, because a notification would run OnChange and save while the other slider still
        // holds its old position.
        m_textSpeedSlider->SetValue(static_cast<float>(stored.textSpeed), Slider::Notify::Silent);
    }
    if (m_autoWaitSlider) {
        m_autoWaitSlider->SetValue(static_cast<float>(stored.autoWait), Slider::Notify::Silent);
    }
    Show(stored.textSpeed, stored.autoWait);
}

void OptionReadingView::Show(int textSpeed, int autoWait) {
    if (m_textSpeedText) {
        // The level is part of the key: level 3 looks up "Hub-OptionTextSpeed3".
        m_textSpeedText->SetText(
            TextTableManager::TextOf("Hub-OptionTextSpeed" + std::to_string(textSpeed)));
    }
    if (m_autoWaitText) {
        m_autoWaitText->SetText(SecondsText(NovelReadingSetting::AutoWaitSeconds(autoWait)));
    }
}

void OptionReadingView::OnChange() {
    // Both levels are saved together, so a row without one of the sliders stores that level's
    // default.
    NovelReadingSetting setting;
    setting.textSpeed = Level(m_textSpeedSlider, NovelReadingSetting::DefaultTextSpeed);
    setting.autoWait = Level(m_autoWaitSlider, NovelReadingSetting::DefaultAutoWait);
    Show(setting.textSpeed, setting.autoWait);
    if (auto saved = setting.Save(); !saved) {
        base::Log::Warning("Reading settings not kept: " + saved.error().message);
    }
}

}  // namespace game
