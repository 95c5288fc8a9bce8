/*
 * Keeps one caption in step with the album's showing and tab, looking up its still and text anew
 * at each refresh.
 */
#include "game/album/AlbumTextView.h"

#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"

namespace game {

void AlbumTextView::Start() {
    if (!m_controller) return;
    m_controller->SubscribeShowAndTab(m_subscriptions,
                                      [this](AlbumController::TabType tab) { Refresh(tab); });
}

void AlbumTextView::OnDestroy() { m_subscriptions.Clear(); }

void AlbumTextView::Refresh(AlbumController::TabType tab) {
    if (!m_text) return;
    // Cleared first, so each early return below leaves an empty caption, not the previous tab's
    // text.
    m_text->SetText("");
    const StillData::Data* still = AlbumController::StillOf(tab, m_dispId);
    if (!still || !AlbumController::IsUnlocked(tab, still->stillId)) return;
    if (!External::TextTableManager::exists()) return;
    m_text->SetText(External::TextTableManager::instance()->GetText(still->textId).value_or(""));
}

}  // namespace game
