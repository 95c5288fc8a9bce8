/*
 * Keeps one panel of the list in its role, filled and moving. CreateItem starts a fill routine
 * that waits for the family's flag, then makes entries one by one, waiting for each icon. Shift
 * gives the panel its new role at once through StartMove, while CoMove only animates the way
 * there. The role also decides which source indices a fill shows, so it has to be set before the
 * fill starts.
 */
#include "game/ui/CarouselPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/ui/CarouselEntry.h"
#include "game/ui/CarouselPages.h"

namespace game {

engine::Vector2 CarouselPanel::PositionOf(Position position) {
    switch (position) {
        case Position::Left:
            return PosLeft;
        case Position::Right:
            return PosRight;
        case Position::Center:
        case Position::Num:
            break;
    }
    return PosCenter;
}

void CarouselPanel::SetPosition(Position position) {
    m_position = position;
    transform().SetAnchoredPosition(PositionOf(position));
}

// For page 2 the centre starts at index 6, the right at 12 and the left at 0. For page 1 the left
// starts at -6, and the fill skips such negative indices.
int CarouselPanel::FirstIndex(int page) const {
    int base = page - 1;
    if (m_position == Position::Right) base = page;
    if (m_position == Position::Left) base = page - 2;
    return carousel::ItemsPerPage * base;
}

void CarouselPanel::CreateItem(int page) {
    if (!gameObject().activeInHierarchy()) {
        // Only one page is remembered, so the last call before the panel becomes active wins.
        m_reservedCreatePage = page;
        return;
    }
    m_reservedCreatePage = -1;
    const std::uint64_t id = StartRoutine(CoCreateItem(page));
    // Finished fills stay in the list until StopItemRoutines, which is why isFilling asks whether
    // each id still runs.
    if (id != 0) m_coSetItemList.push_back(id);
}

bool CarouselPanel::isFilling() const {
    return std::any_of(m_coSetItemList.begin(), m_coSetItemList.end(),
                       [this](std::uint64_t id) { return isRoutineRunning(id); });
}

void CarouselPanel::OnEnable() {
    if (m_reservedCreatePage < 0) return;
    const int page = m_reservedCreatePage;
    // Cleared before the call, because CreateItem may reserve the page again.
    m_reservedCreatePage = -1;
    CreateItem(page);
}

engine::Routine CarouselPanel::CoCreateItem(int page) {
    co_await engine::While([this] { return runningFlag(); });
    runningFlag() = true;
    m_holdsFlag = true;
    const int count = SourceCount();
    const int first = FirstIndex(page);
    for (int i = 0; i < carousel::ItemsPerPage && count > 0; ++i) {
        const int index = first + i;
        // The count is read again for each slot, since the source may shrink while an icon loads.
        // A skipped index leaves its slot empty.
        if (index < 0 || index >= SourceCount()) continue;
        CarouselEntry* entry = CreateEntry(index);
        if (!entry) continue;
        entry->gameObject().transform().SetAnchoredPosition(
            m_slotPositions[static_cast<size_t>(i)]);
        // Listed before the wait, so that stopping the panel half-way also reaches the entry whose
        // icon is still loading.
        m_itemList.push_back(entry);
        co_await engine::While([entry] { return entry->isIconLoading(); });
        entry->StopIconLoad();
        FinishEntry(*entry, index);
    }
    ClearFlag();
}

void CarouselPanel::ClearFlag() {
    // Only the panel that took the flag may clear it; a waiting panel that is stopped must not end
    // another's turn.
    if (m_holdsFlag) runningFlag() = false;
    m_holdsFlag = false;
}

void CarouselPanel::StopItemRoutines() {
    for (CarouselEntry* entry : m_itemList) entry->StopIconLoad();
    for (std::uint64_t id : m_coSetItemList) StopRoutine(id);
    m_coSetItemList.clear();
    // A stopped fill must not leave its family waiting for it.
    ClearFlag();
}

void CarouselPanel::DestroyItem() {
    StopItemRoutines();
    for (CarouselEntry* entry : m_itemList) entry->Release();
    m_itemList.clear();
    // Goes through the children and not the entry list, so other objects under the panel go too.
    for (const auto& child : gameObject().children()) engine::GameObject::Destroy(child.get());
}

void CarouselPanel::RemoveEntry(CarouselEntry& entry) {
    entry.StopIconLoad();
    entry.Release();
    // Leaves the list before its object is destroyed, so that no later stop or release meets a
    // dead pointer.
    m_itemList.erase(std::remove(m_itemList.begin(), m_itemList.end(), &entry), m_itemList.end());
    engine::GameObject::Destroy(&entry.gameObject());
}

void CarouselPanel::MoveLeft(int page) { Shift(page, Position::Left, Position::Right); }

void CarouselPanel::MoveRight(int page) { Shift(page, Position::Right, Position::Left); }

void CarouselPanel::Shift(int page, Position leaving, Position entering) {
    if (m_position == leaving) {
        // The panel that leaves on one side comes back on the other with the new page.
        StartMove(PositionOf(entering), PositionOf(entering), entering);
        // The role is already `entering` here, and FirstIndex depends on it: after MoveLeft(2) the
        // panel stands at the right and fills from index 12, which is page 3.
        DestroyItem();
        CreateItem(page);
    } else if (m_position == Position::Center) {
        StartMove(transform().anchoredPosition(), PositionOf(leaving), leaving);
    } else if (m_position == entering) {
        StartMove(transform().anchoredPosition(), PosCenter, Position::Center);
    }
}

void CarouselPanel::StartMove(engine::Vector2 start, engine::Vector2 end, Position position) {
    // The position is the panel's role from now on, so that a page change during a slide
    // moves the panels from their new roles; the slide only animates it.
    if (m_move != 0) StopRoutine(m_move);
    m_move = 0;
    m_position = position;
    // Equal ends are the jump across. An inactive panel is also put at its goal directly, without
    // a slide.
    if (start == end || !gameObject().activeInHierarchy()) {
        transform().SetAnchoredPosition(end);
        return;
    }
    m_move = StartRoutine(CoMove(start, end, MoveTime, position));
}

engine::Routine CarouselPanel::CoMove(engine::Vector2 start, engine::Vector2 end, float time,
                                      Position position) {
    transform().SetAnchoredPosition(start);
    float t = 0.0f;
    while (t < time) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
        // Capped at 1 so that a long last frame does not overshoot: 0.3 s of 0.25 s would give
        // 1.2. From the centre to the left, 0.125 s gives a rate of 0.5 and x = -847.
        const float rate = std::min(1.0f, t / time);
        transform().SetAnchoredPosition(start + (end - start) * rate);
    }
    transform().SetAnchoredPosition(end);
    m_position = position;
}

// The flag belongs to the family and not to this panel, so a panel destroyed during its fill has
// to give it back.
void CarouselPanel::OnDestroy() { ClearFlag(); }

}  // namespace game
