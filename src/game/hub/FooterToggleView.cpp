/*
 * Links a footer toggle to page requests and picks the voice clip for its page. These are two
 * separate paths: switching the toggle on only sends the request, while the voice waits for its
 * own PlayVoiceClip call. VoiceClipIndex makes the choice and changes no state.
 */
#include "game/hub/FooterToggleView.h"
#include "game/audio/AudioUtility.h"

#include "base/Log.h"
#include "engine/ui/Toggle.h"
#include "game/hub/OutGameUITransitionController.h"

namespace game {

void FooterToggleView::Start() {
    if (!m_toggle) return;
    m_subscription = m_toggle->onValueChanged.Subscribe([this](bool isOn) {
        // The event also reports switching off; without this check the toggle being left would
        // request its own page.
        if (!isOn || !m_controller) return;
        PlaySeClick();
        m_controller->Request(static_cast<OutGameUITransitionController::PageType>(m_pageType));
    });
}

std::optional<size_t> FooterToggleView::VoiceClipIndex(AppDefine::CharaId charaId,
                                                       int speechId) const {
    using PageType = OutGameUITransitionController::PageType;
    const int chara = static_cast<int>(charaId);
    if (m_voiceAudioClip.size() <= 2 || chara < 1 || chara > 3) return std::nullopt;
    if (m_pageType == static_cast<int>(PageType::Profile)) return std::nullopt;
    int index = chara - 1;
    if (m_pageType == static_cast<int>(PageType::MyPage)) {
        if (speechId < 1) return std::nullopt;
        // Clips lie in groups of three, one group per speech: speech 2 with character 1 gives 1 ×
        // 3 + 0 = 3.
        index = (speechId - 1) * 3 + (chara - 1);
    }
    if (index >= static_cast<int>(m_voiceAudioClip.size())) {
        base::Log::Warning("FooterToggleView: no voice " + std::to_string(index) + " of " +
                             std::to_string(m_voiceAudioClip.size()));
        return std::nullopt;
    }
    return static_cast<size_t>(index);
}

void FooterToggleView::PlayVoiceClip(AppDefine::CharaId charaId) {
    // Without a controller the speech id is 0, which silences the my page alone; other pages do
    // not read it.
    const int speechId = m_controller ? m_controller->GetSpeachId() : 0;
    const auto index = VoiceClipIndex(charaId, speechId);
    if (!index) return;
    m_lastVoice = m_voiceAudioClip[*index];
    // FIXME: plays the clip on the voice channel once the sound channels exist.
    base::Log::Info("Voice : " + m_lastVoice);
}

void FooterToggleView::PlaySeClick() {
    AudioUtility::PlaySeClick();
}

}  // namespace game
