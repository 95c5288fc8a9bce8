/*
 * Turns a key into text through the table manager and leaves the text element to the subclasses.
 * Start and SetTextTableKey both go through OnChangeLanguage, which looks the key up, calls
 * SetText and then OnTextApplied.
 */
#include "game/ui/TextLocalizer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/External/Localizer.h"
#include "game/External/TextTableManager.h"

namespace External {

void TextLocalizer::Awake() {
    // TakeElement is tested first, so the element is looked for even when the key is empty.
    if (!TakeElement() || m_textTableKey.empty()) SetEnabled(false);
}

void TextLocalizer::Start() {
    const engine::SystemLanguage language = Localizer::exists()
                                                ? Localizer::instance()->currentLanguage()
                                                : engine::SystemLanguage::Unknown;
    // Before any announcement there is no language to look up; the announcement tells the
    // label when it comes.
    if (language != engine::SystemLanguage::Unknown) OnChangeLanguage(language);
}

void TextLocalizer::SetTextTableKey(const std::string& key, bool refer) {
    if (key.empty()) return;
    m_textTableKey = key;
    if (refer && Localizer::exists()) OnChangeLanguage(Localizer::instance()->currentLanguage());
}

void TextLocalizer::OnChangeLanguage(engine::SystemLanguage language) {
    if (!enabled() || isDestroyed() || m_textTableKey.empty()) return;
    if (!TextTableManager::exists()) return;
    const auto text = TextTableManager::instance()->GetText(language, m_textTableKey);
    // An absent or empty entry returns before SetText, so OnTextApplied is not reached either and
    // a rich label keeps its font along with its text.
    if (!text || text->empty()) return;
    SetText(*text);
    OnTextApplied(language);
}

bool TextPlainLocalizer::TakeElement() {
    // An element assigned beforehand is kept; the object is searched only when there is none.
    if (!m_text) m_text = gameObject().GetComponent<engine::ui::Text>();
    return m_text != nullptr;
}

void TextPlainLocalizer::SetText(const std::string& text) {
    if (m_text) m_text->SetText(text);
}

}  // namespace External
