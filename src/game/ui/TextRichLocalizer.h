#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/ui/TextLocalizer.h"

namespace External {

// The form for a rich text element (colour tags kept), with a font per language.
class TextRichLocalizer : public TextLocalizer {
public:
    // A font asset is named by its file under the read-only data folder.
    struct FontAssetInfo {
        engine::SystemLanguage language = engine::SystemLanguage::Unknown;
        std::string fontAsset;
    };

    void SetText(const std::string& text) override;
    std::string typeName() const override { return "TextRichLocalizer"; }

    // The font last applied for a language; empty before any.
    const std::string& appliedFont() const { return m_appliedFont; }

    engine::ui::Text* m_text = nullptr;
    std::vector<FontAssetInfo> m_fontAssetInfos;

protected:
    bool TakeElement() override;
    void OnTextApplied(engine::SystemLanguage language) override;

private:
    std::map<engine::SystemLanguage, std::string> m_fontAssetInfoList;
    bool m_fontMapBuilt = false;
    std::string m_appliedFont;
};

}  // namespace External
