#pragma once

#include <functional>

#include "game/story/CharaSelectView.h"

namespace game {

// The route choice inside a scenario. Each pick goes to the handler (the story's confirmation
// dialog) while the view stays open, unless it closes at the end of a pick.
class AdvCharacterSelectView : public CharaSelectView {
public:
    using OnClosed = std::function<void(AppDefine::CharaId)>;

    AppDefine::CharaId m_selectedCharaId = AppDefine::CharaId::None;
    OnClosed m_onClosed;
    bool m_isCloseEnd = false;

    // Activates the view; it is open from the next frame.
    void Open(OnClosed onClosed, bool isCloseEnd);
    // Hides the view one frame later, handing the last pick to the handler. No pick yet
    // (None) is not handed on: nothing can store a character that was never chosen.
    void Close();
    void ClearAction() { m_onClosed = nullptr; }

    std::string typeName() const override { return "AdvCharacterSelectView"; }

protected:
    void OnEffectWaitCompleted(AppDefine::CharaId charaId) override;

private:
    engine::Routine CoClose(AppDefine::CharaId charaId);
};

}  // namespace game
