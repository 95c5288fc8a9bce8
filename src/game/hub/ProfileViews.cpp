/*
 * Connects the profile page's widgets to the character held by the profile controller. Each
 * display view subscribes at start and, on a change, looks up its asset key by character number;
 * the frame view also fills its text labels from the text table. The close button works apart from
 * this, passing its click to the page transition controller.
 */
#include "game/hub/ProfileViews.h"
#include "game/audio/AudioUtility.h"

#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/hub/AssetImage.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/hub/ProfileController.h"

namespace game {
namespace {

// The entry of a character; null for None or a value outside the table.
const std::string* EntryOf(const std::array<std::string, 4>& keys, AppDefine::CharaId id) {
    // With four entries, ids 1 to 3 give a key; 0 and 4 give null.
    const int index = static_cast<int>(id);
    if (index <= 0 || index >= static_cast<int>(keys.size())) return nullptr;
    return &keys[static_cast<size_t>(index)];
}

rx::Subscription ShowKeys(ProfileController* controller, AssetImage* image,
                          const std::array<std::string, 4>& keys) {
    if (!controller || !image) return {};
    return controller->OnChangeCharaIdAsObservable().Subscribe(
        [image, &keys](AppDefine::CharaId id) {
            if (const std::string* key = EntryOf(keys, id)) image->Show(*key);
        });
}

// Builds keys such as "ProfileHobby-2". Without a text table or a matching entry the result is
// empty, which clears the label instead of leaving the previous character's text.
std::string ProfileText(const std::string& prefix, int id) {
    if (!External::TextTableManager::exists()) return {};
    return External::TextTableManager::instance()
        ->GetText(prefix + std::to_string(id))
        .value_or("");
}

}  // namespace

void ProfileBGView::Start() { m_subscription = ShowKeys(m_controller, m_bg, m_bgSprite); }

void ProfileCharacterView::Start() {
    m_subscription = ShowKeys(m_controller, m_character, m_characterSprite);
}

void ProfileFrameView::Start() {
    if (!m_controller) return;
    m_subscription = m_controller->OnChangeCharaIdAsObservable().Subscribe(
        [this](AppDefine::CharaId id) { Show(id); });
}

void ProfileFrameView::Show(AppDefine::CharaId id) {
    const std::string* key = EntryOf(m_nameSprite, id);
    // An unknown character leaves the whole frame as it was, name plate and texts alike.
    if (!key) {
        base::Log::Warning("CharaId : " + std::to_string(static_cast<int>(id)));
        return;
    }
    if (m_name) m_name->Show(*key);
    const int number = static_cast<int>(id);
    const std::pair<engine::ui::Text*, const char*> texts[] = {
        {m_country, "ProfileCountry-"}, {m_height, "ProfileHeight-"},
        {m_race, "ProfileRace-"},       {m_cv, "ProfileCV-"},
        {m_hobby, "ProfileHobby-"},     {m_favorite, "ProfileFavorite-"},
        {m_detail, "ProfileDetail-"}};
    // Labels that are not configured are skipped one by one, so a page may leave some out.
    for (const auto& [label, prefix] : texts) {
        if (label) label->SetText(ProfileText(prefix, number));
    }
}

void ProfileCloseView::Start() {
    if (!m_button) return;
    m_subscription = m_button->onClick.Subscribe([this] {
        AudioUtility::PlaySeClick();
        if (m_uiTransitionController) m_uiTransitionController->OnClickProfileClose();
    });
}

}  // namespace game
