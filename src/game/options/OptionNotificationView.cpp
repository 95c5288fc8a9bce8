/*
 * Keeps an On and an Off toggle in step with one setting. Values from the controller reach both
 * toggles silently, while a player's change goes back to the controller. Labels are set again on
 * each enable.
 */
#include "game/options/OptionNotificationView.h"

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioUtility.h"
#include "game/options/OptionController.h"

namespace game {

using engine::ui::Toggle;

void OptionNotificationView::Start() {
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangeLocalNotificationAsObservable().Subscribe(
        [this](bool use) { Show(use); });
    if (m_toggleOn) {
        m_subscriptions += m_toggleOn->onValueChanged.Subscribe([this](bool on) {
            // Only a toggle that turned on counts: the one going off reports false, and acting on
            // it too would send the opposite choice.
            if (on) OnTurnedOn(true);
        });
    }
    if (m_toggleOff) {
        m_subscriptions += m_toggleOff->onValueChanged.Subscribe([this](bool on) {
            if (on) OnTurnedOn(false);
        });
    }
}

void OptionNotificationView::OnEnable() {
    using External::TextTableManager;
    if (m_toggleOnLabel) {
        m_toggleOnLabel->SetText(TextTableManager::TextOf("Common-OptionSettingNotificationOn"));
    }
    if (m_toggleOffLabel) {
        m_toggleOffLabel->SetText(TextTableManager::TextOf("Common-OptionSettingNotificationOff"));
    }
}

void OptionNotificationView::Show(bool use) {
    // Silent: showing the setting is no choice of the player's.
    if (m_toggleOn) m_toggleOn->SetIsOn(use, Toggle::Notify::Silent);
    // True gives On set and Off clear; false the reverse.
    if (m_toggleOff) m_toggleOff->SetIsOn(!use, Toggle::Notify::Silent);
}

void OptionNotificationView::OnTurnedOn(bool enable) {
    AudioUtility::PlaySeClick();
    // Needs no null check, as Start subscribes the toggles only when the controller is set.
    m_controller->OnChangeLocalNotificationFromView(enable);
}

}  // namespace game
