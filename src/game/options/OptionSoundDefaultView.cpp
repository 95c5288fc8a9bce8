/*
 * Resets the volume rows on a click and fills the button's label and explanation on each enable.
 */
#include "game/options/OptionSoundDefaultView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioUtility.h"
#include "game/options/OptionSoundView.h"
#include "game/save/UserDataManager.h"

namespace game {

void OptionSoundDefaultView::Start() {
    if (m_button) m_subscription = m_button->onClick.Subscribe([this] { OnClick(); });
}

void OptionSoundDefaultView::OnEnable() {
    using External::TextTableManager;
    if (m_buttonLabel) {
        m_buttonLabel->SetText(TextTableManager::TextOf("Common-OptionSoundDefaultButton"));
    }
    if (m_textExplain) {
        m_textExplain->SetText(External::StringFormat::Format(
            TextTableManager::TextOf("Common-OptionSoundDefaultExplain"), ExplainVolume));
    }
}

void OptionSoundDefaultView::OnClick() {
    AudioUtility::PlaySeClick();
    // Each row writes its own default into Config without saving; empty entries in the list are
    // skipped.
    for (OptionSoundView* row : m_optionSoundView) {
        if (row) row->SetDefault();
    }
    // Saved after the loop, so one write covers all rows.
    if (UserDataManager* store = UserDataManager::instance()) store->Save(SaveDataType::Config);
}

}  // namespace game
