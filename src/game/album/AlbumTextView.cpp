#include "game/album/AlbumTextView.h"

#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"

namespace game {

void AlbumTextView::Start() {
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangeDispAsObservable()
                           .Where([](const bool& disp) { return disp; })
                           .Subscribe([this](const bool&) { Refresh(m_controller->tab()); });
    m_subscriptions += m_controller->OnChangeTabAsObservable().Skip(1).Subscribe(
        [this](const AlbumController::TabType& tab) { Refresh(tab); });
}

void AlbumTextView::OnDestroy() { m_subscriptions.Clear(); }

void AlbumTextView::Refresh(AlbumController::TabType tab) {
    if (!m_text) return;
    m_text->SetText("");
    const StillData::Data* still = AlbumController::StillOf(tab, m_dispId);
    if (!still || !AlbumController::IsUnlocked(tab, still->stillId)) return;
    if (!External::TextTableManager::exists()) return;
    m_text->SetText(External::TextTableManager::instance()->GetText(still->textId).value_or(""));
}

}  // namespace game
