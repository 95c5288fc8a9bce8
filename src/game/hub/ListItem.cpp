/*
 * Fills the three texts of one item entry; a text that was not configured is passed over, so an
 * entry may lack some of them.
 */
#include "game/hub/ListItem.h"

#include "engine/ui/Text.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/hub/HubWidgets.h"

namespace game {

void ListItem::SetItemName(const std::string& text) {
    if (m_itemNameText) {
        hub_widgets::SetTextFitted(*m_itemNameText, text, m_nameFontSize, m_nameMinFontSize);
    }
}

void ListItem::SetExplain(const std::string& text) {
    if (m_explainText) m_explainText->SetText(text);
}

void ListItem::SetItemNum(int count) {
    if (!m_itemNumText) return;
    External::TextTableManager* texts = External::TextTableManager::instance();
    const std::string format = texts ? texts->GetTextOrEmpty("Common-ItemListNum") : "";
    // With no text table, or with nothing under the key, the bare number is shown: a count of 3
    // reads "3".
    m_itemNumText->SetText(format.empty() ? std::to_string(count)
                                          : External::StringFormat::Format(format, count));
}

}  // namespace game
