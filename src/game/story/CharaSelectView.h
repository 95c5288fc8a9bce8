#pragma once

#include "engine/core/Component.h"
#include "game/define/AppDefine.h"

namespace engine::ui {
class Button;
}

namespace game {

class CharaSelectEffect;

// The route choice's three character buttons, each with its particle effect. A press plays the
// click sound, blocks touches while the pick's effect plays, then hands the pick to the variant.
// The wait is capped and a missing effect counts as finished, so touches are always unblocked.
class CharaSelectView : public engine::Component {
public:
    // The longest a pick waits for its effect, in seconds.
    static constexpr float MaxEffectWaitSeconds = 3.0f;

    // Borrowed from the same scene.
    engine::ui::Button* m_buttonDiruvo = nullptr;
    engine::ui::Button* m_buttonRudizu = nullptr;
    engine::ui::Button* m_buttonZaz = nullptr;
    CharaSelectEffect* m_effectDiruvo = nullptr;
    CharaSelectEffect* m_effectRudizu = nullptr;
    CharaSelectEffect* m_effectZaz = nullptr;

    void SetButtonEnabled(bool enabled);
    // Each button's "Name" label gets the character's name from the text tables.
    void RefreshNames();
    void OnClick(AppDefine::CharaId charaId);
    bool isPicking() const { return m_isPicking; }

    void Awake() override;

protected:
    virtual void OnEffectWaitCompleted(AppDefine::CharaId charaId) = 0;

private:
    engine::Routine CoPick(AppDefine::CharaId charaId);
    CharaSelectEffect* EffectOf(AppDefine::CharaId charaId) const;

    bool m_isPicking = false;
    bool m_isConnected = false;
};

}  // namespace game
