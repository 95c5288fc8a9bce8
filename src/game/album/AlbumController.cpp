/*
 * Holds the album page's state: whether it is shown, which tab is selected and which stills are
 * unlocked. The page switcher drives the shown state through the subscription made in Start, and
 * clicks drive the tab; SubscribeShowAndTab turns both into refresh calls. Unlock bits and still
 * data come from their managers, and while one is absent the answer is locked or null.
 */
#include "game/album/AlbumController.h"

#include "base/Log.h"
#include "game/audio/AudioUtility.h"
#include "game/save/UserDataManager.h"
#include "game/tables/StillDataManager.h"

namespace game {

AppDefine::CharaId AlbumController::CharaIdOf(TabType tab) {
    switch (tab) {
        case TabType::Rudizu: return AppDefine::CharaId::Rudizu;
        case TabType::Diruvo: return AppDefine::CharaId::Diruvo;
        case TabType::Zaz: return AppDefine::CharaId::Zaz;
        default: return AppDefine::CharaId::None;
    }
}

std::int32_t AlbumController::UnlockMaskOf(TabType tab) {
    if (!UserDataManager::exists()) return 0;
    const UserSaveData::UnlockData& unlock = UserDataManager::instance()->unlockData();
    if (tab == TabType::Common) return unlock.common;
    const UserSaveData::UnlockData::Entity* entity = unlock[CharaIdOf(tab)];
    // A tab without an entity yields an empty mask, so all its stills count as locked.
    return entity ? entity->still : 0;
}

bool AlbumController::IsUnlocked(TabType tab, int stillId) {
    // Wraps any id into 0..31, negative ones too: 33 gives 1, and -1 gives (-1 + 32) % 32 = 31.
    const int bit = ((stillId % 32) + 32) % 32;
    return (static_cast<std::uint32_t>(UnlockMaskOf(tab)) >> bit & 1u) != 0;
}

const StillData::Data* AlbumController::StillOf(TabType tab, int stillId) {
    if (!StillDataManager::exists()) return nullptr;
    return StillDataManager::instance()->Get(static_cast<int>(CharaIdOf(tab)), stillId);
}

void AlbumController::Start() {
    if (!m_controller) {
        base::Log::Warning("AlbumController: no page switcher; the album never shows");
        return;
    }
    m_pageSubscription = m_controller->OnChangeDispPageAsObservable().Subscribe(
        [this](PageType page) { SetDisp(page); });
}

void AlbumController::SubscribeShowAndTab(rx::SubscriptionBag& bag,
                                          std::function<void(TabType)> refresh) {
    // Hiding is filtered out; each showing refreshes with the tab selected at that moment. The
    // callback uses this controller, so the bag must not outlive it.
    bag += OnChangeDispAsObservable()
               .Where([](const bool& disp) { return disp; })
               .Subscribe([this, refresh](const bool&) { refresh(tab()); });
    // The first tab value is skipped, which leaves the initial refresh to the subscription above.
    bag += OnChangeTabAsObservable().Skip(1).Subscribe(
        [refresh](const TabType& tab) { refresh(tab); });
}

// The page callback captures this object and must not run after it is gone.
void AlbumController::OnDestroy() { m_pageSubscription.Dispose(); }

void AlbumController::SetDisp(PageType page) { m_disp.SetValue(page == PageType::Album); }

void AlbumController::OnClickTab(TabType tab, bool isOn, bool playSe) {
    if (playSe) AudioUtility::PlaySeClick();
    // A toggle turning off, or a click on the current tab, changes nothing.
    if (isOn && tab != m_tab.value()) m_tab.SetValue(tab);
}

void AlbumController::FooterOut() {
    if (m_controller) m_controller->RequestFooterOut();
}

void AlbumController::FooterIn() {
    if (m_controller) m_controller->RequestFooterIn();
}

}  // namespace game
