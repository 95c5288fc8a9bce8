#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/define/AppDefine.h"
#include "rx/Observable.h"

namespace engine::ui {
class Toggle;
}

namespace game {

class OutGameUITransitionController;

// One footer toggle: switching it on requests its page; when its page has been shown it plays
// the character's voice for that page.
class FooterToggleView : public engine::Component {
public:
    // The page this toggle opens, as OutGameUITransitionController::PageType's value.
    int m_pageType = -1;
    OutGameUITransitionController* m_controller = nullptr;
    engine::ui::Toggle* m_toggle = nullptr;
    // Voice clip names. The my page holds 12: (speech id − 1) × 3 + (character − 1); other
    // pages one per character.
    std::vector<std::string> m_voiceAudioClip;

    // The clip index for a character and speech id, or nothing (no clips for this page, a
    // character outside 1..3, the profile page, an index past the list).
    std::optional<size_t> VoiceClipIndex(AppDefine::CharaId charaId, int speechId) const;
    void PlayVoiceClip(AppDefine::CharaId charaId);
    void PlaySeClick();
    // The clip played last; empty when none.
    const std::string& lastVoice() const { return m_lastVoice; }

    void Start() override;
    std::string typeName() const override { return "FooterToggleView"; }

private:
    rx::Subscription m_subscription;
    std::string m_lastVoice;
};

}  // namespace game
