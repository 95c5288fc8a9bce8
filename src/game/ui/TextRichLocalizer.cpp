#include "game/ui/TextRichLocalizer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace External {

bool TextRichLocalizer::TakeElement() {
    if (!m_fontMapBuilt) {
        m_fontMapBuilt = true;
        // The first entry of a language wins.
        for (const auto& info : m_fontAssetInfos) {
            if (!info.fontAsset.empty()) m_fontAssetInfoList.emplace(info.language, info.fontAsset);
        }
    }
    if (!m_text) m_text = gameObject().GetComponent<engine::ui::Text>();
    if (m_text) m_text->SetRichText(true);
    return m_text != nullptr;
}

void TextRichLocalizer::SetText(const std::string& text) {
    if (m_text) m_text->SetText(text);
}

void TextRichLocalizer::OnTextApplied(engine::SystemLanguage language) {
    const auto found = m_fontAssetInfoList.find(language);
    if (found == m_fontAssetInfoList.end()) return;
    // FIXME: the engine's text element draws every label with the one CJK font; the mapped
    // font is recorded here until labels can choose theirs.
    m_appliedFont = found->second;
}

}  // namespace External
