#include "game/hub/ListItem.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"

namespace game {

void ListItem::SetItemName(const std::string& text) {
    if (!m_itemNameText) return;
    m_itemNameText->SetText(text);
    // Japanese glyphs are about as wide as the font is tall.
    const auto characters =
        static_cast<float>(std::max<size_t>(1, engine::ui::DecodeUtf8(text).size()));
    const float width = m_itemNameText->transform().sizeDelta().x;
    m_itemNameText->SetFontSize(std::clamp(width / characters, m_nameMinFontSize, m_nameFontSize));
}

void ListItem::SetExplain(const std::string& text) {
    if (m_explainText) m_explainText->SetText(text);
}

void ListItem::SetItemNum(int count) {
    if (!m_itemNumText) return;
    External::TextTableManager* texts = External::TextTableManager::instance();
    const std::string format = texts ? texts->GetTextOrEmpty("Common-ItemListNum") : "";
    m_itemNumText->SetText(format.empty() ? std::to_string(count)
                                          : External::StringFormat::Format(format, count));
}

}  // namespace game
