/*
 * Turns a press on one of three character buttons into a choice, reported through
 * OnEffectWaitCompleted once the button's particle effect has ended or the wait has run out. Awake
 * connects the buttons to OnClick, which starts the CoPick routine. While that runs, m_isPicking,
 * the disabled buttons and the raycast mask hold off further presses.
 */
#include "game/story/CharaSelectView.h"
#include "game/audio/AudioUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableUtility.h"
#include "game/story/CharaSelectEffect.h"
#include "game/system/BlockRaycastMask.h"

namespace game {

using CharaId = AppDefine::CharaId;

void CharaSelectView::Awake() {
    // Connecting twice would make one press call OnClick twice.
    if (m_isConnected) return;
    m_isConnected = true;
    auto connect = [this](engine::ui::Button* button, CharaId id) {
        if (button) button->onClick.Add([this, id] { OnClick(id); });
    };
    connect(m_buttonDiruvo, CharaId::Diruvo);
    connect(m_buttonRudizu, CharaId::Rudizu);
    connect(m_buttonZaz, CharaId::Zaz);
}

void CharaSelectView::SetButtonEnabled(bool enabled) {
    for (engine::ui::Button* button : {m_buttonDiruvo, m_buttonRudizu, m_buttonZaz}) {
        if (button) button->SetInteractable(enabled);
    }
}

void CharaSelectView::RefreshNames() {
    const std::pair<engine::ui::Button*, CharaId> buttons[] = {{m_buttonDiruvo, CharaId::Diruvo},
                                                               {m_buttonRudizu, CharaId::Rudizu},
                                                               {m_buttonZaz, CharaId::Zaz}};
    for (const auto& [button, id] : buttons) {
        engine::GameObject* label = button ? button->gameObject().Find("Name") : nullptr;
        auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
        if (!text) continue;
        // Without a name in the text table the label keeps the text it has.
        if (auto name = External::TextTableUtility::GetCharacterName(id)) text->SetText(*name);
    }
}

CharaSelectEffect* CharaSelectView::EffectOf(CharaId charaId) const {
    switch (charaId) {
        case CharaId::Zaz:
            return m_effectZaz;
        case CharaId::Rudizu:
            return m_effectRudizu;
        case CharaId::Diruvo:
            return m_effectDiruvo;
        default:
            return nullptr;
    }
}

void CharaSelectView::OnClick(CharaId charaId) {
    if (m_isPicking) return;
    AudioUtility::PlaySeClick();
    StartRoutine(CoPick(charaId));
}

engine::Routine CharaSelectView::CoPick(CharaId charaId) {
    m_isPicking = true;
    BlockRaycastMask* mask = BlockRaycastMask::exists() ? BlockRaycastMask::instance() : nullptr;
    if (mask) mask->On();
    SetButtonEnabled(false);
    co_await engine::NextFrame();
    const bool isCharacter = charaId > CharaId::None && charaId < CharaId::Num;
    CharaSelectEffect* effect = EffectOf(charaId);
    float waited = 0.0f;
    // Frame times are added up until the effect ends or the limit is reached, so an effect that
    // keeps playing cannot hold the choice forever; a character without an effect skips the loop.
    while (effect && effect->isPlaying() && waited < MaxEffectWaitSeconds) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
    if (mask) mask->Off();
    SetButtonEnabled(true);
    m_isPicking = false;
    // Input is unlocked before this call, so whatever it starts finds the buttons enabled and
    // m_isPicking false. An id of None or Num unlocks too but reports nothing.
    if (isCharacter) OnEffectWaitCompleted(charaId);
}

}  // namespace game
