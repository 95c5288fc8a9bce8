/*
 * Builds the icons and page dots from m_spriteDic once, slides the panel between two stored
 * positions, and moves its content by page or by drag. Initialize measures both positions while
 * the panel stands in its closed place; CreateIcons makes the dots that bound the page numbers, so
 * no page change takes effect before it. In a drag, the begin step records where content and
 * pointer stood, each move applies the difference, and the end tweens the content to a column. A
 * press on an icon hands its row to the controller and closes the panel.
 */
#include "game/photo/CharaSelectWindow.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/AudioUtility.h"
#include "game/bundles/ResourceLoader.h"
#include "game/hub/FlickRect.h"
#include "game/photo/CharaSelectItem.h"
#include "game/photo/PhotoShootController.h"
#include "game/save/UserDataManager.h"
#include "game/tables/CharacterImageManager.h"
#include "game/ui/ListDot.h"
#include "rx/Tween.h"

namespace game {

void CharaSelectWindow::Initialize() {
    if (m_closeButton) m_closeButton->onClick.Add([this] { Close(); });
    if (m_moveRectTransform) {
        // The place the panel has now is taken as the closed one, so this must run before any
        // slide moves it.
        m_closeLocalPosition = m_moveRectTransform->localPosition();
        float offsetY = 0.0f;
        if (engine::GameObject* offset = m_moveRectTransform->gameObject().Find("Offset")) {
            offsetY = offset->transform().localPosition().y;
        }
        const float height = m_flickRect ? m_flickRect->rectTransform().rect().height : 0.0f;
        m_openLocalPosition = m_closeLocalPosition;
        // Opening lifts the panel by the flick area's height less the y of "Offset": a height of
        // 420 and an offset of 20 give 400.
        m_openLocalPosition.y += height - offsetY;
    }
    m_isOpen = false;
    // Put away directly, as Close() returns at once while m_isOpen is false.
    OnClosed();
    SetPage(MinPage);
}

float CharaSelectWindow::MinX(int count) {
    // Two icons share a column, so an odd count rounds up: 11 icons make 6 columns, one more than
    // fit, giving -204. Five columns or fewer would give a positive x, which the 0 caps.
    return std::min(
        0.0f, -(IconSize + IconSpace) * static_cast<float>((count + 1) / 2 - MaxDispNumOneLine));
}

void CharaSelectWindow::CreateIcons() {
    if (m_isCreated) return;
    const CharacterImageManager* images =
        CharacterImageManager::exists() ? CharacterImageManager::instance() : nullptr;
    const UserDataManager* store =
        UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    // A closed window's own object is inactive, and loads start only on an active one; running
    // them on the controller lets icons load while the panel is put away.
    engine::Component* loader = m_controller ? static_cast<engine::Component*>(m_controller) : this;
    engine::RectTransform* holder = content();
    for (const auto& [id, icon] : m_spriteDic) {
        if (!holder || !m_charaIconTemplate) break;
        CharaSelectItem* item = m_charaIconTemplate(holder->gameObject());
        if (!item) continue;
        m_items.push_back(item);
        item->data = images ? images->Get(id) : nullptr;
        // Without a user data store every picture counts as locked.
        const bool locked = !(store && store->IsUnlockedStamp(icon));
        item->SetLock(locked);
        item->SetOnClick([this](const CharacterImage::Data* data) { OnClickIcon(data); });
        // A locked picture shows only its lock: nothing of it is loaded.
        if (locked || icon.empty()) continue;
        auto arrived = [item](engine::ui::Sprite sprite) { item->SetSprite(std::move(sprite)); };
        auto failed = [key = icon] { base::Log::Warning("CharaSelectWindow : no icon " + key); };
        if (loader->gameObject().activeInHierarchy()) {
            loader->StartRoutine(
                ResourceLoader::LoadAssetAsync<engine::ui::Sprite>(icon, arrived, failed, true));
        }
    }
    const int count = static_cast<int>(m_spriteDic.size());
    // Rounds up, so a partly filled page gets its dot: 11 pictures make (11 + 9) / 10 = 2.
    const int dots = (count + MaxDispNumOnePage - 1) / MaxDispNumOnePage;
    for (int i = 0; i < dots && m_pageDotParent && m_pageDotTemplate; ++i) {
        if (ListDot* dot = m_pageDotTemplate(*m_pageDotParent)) {
            dot->SetActive(false);
            m_pageDots.push_back(dot);
        }
    }
    SetPage(MinPage);
    if (!m_pageDots.empty()) m_pageDots.front()->SetActive(true);
    m_min_x = MinX(count);
    m_isCreated = true;
}

void CharaSelectWindow::SetPage(int page) {
    if (page < MinPage || page > MaxPage()) return;
    // Pages count from 1 and dots from 0. The old page is checked as well before it is used as an
    // index.
    if (m_page >= MinPage && m_page <= MaxPage()) m_pageDots[m_page - 1]->SetActive(false);
    m_page = page;
    m_pageDots[m_page - 1]->SetActive(true);
}

bool CharaSelectWindow::TrySetPage(int page) {
    if (page == m_page) return false;
    const int before = m_page;
    SetPage(page);
    // SetPage ignores a page out of range, so comparing afterwards tells whether it moved; the
    // page buttons scroll only when it did.
    return m_page != before;
}

void CharaSelectWindow::Open() {
    if (m_isOpen) return;
    m_isOpen = true;
    ++m_slide;
    // OnClosed left the object inactive, so it is shown again before the slide starts.
    gameObject().SetActive(true);
    if (m_moveRectTransform) {
        rx::TweenParameters move;
        move.y = m_openLocalPosition.y;
        move.time = SlideTime;
        move.isLocal = true;
        rx::Tween::MoveTo(m_moveRectTransform->gameObject(), move);
    }
    if (m_sideFrameImage) {
        rx::TweenParameters scale;
        scale.x = 1.0f;
        scale.time = SlideTime;
        rx::Tween::ScaleTo(m_sideFrameImage->gameObject(), scale);
    }
}

void CharaSelectWindow::Close() {
    if (!m_isOpen) return;
    m_isOpen = false;
    const std::uint64_t slide = ++m_slide;
    if (m_moveRectTransform) {
        rx::TweenParameters move;
        move.y = m_closeLocalPosition.y;
        move.time = SlideTime;
        move.isLocal = true;
        // Only the slide that is still the newest may put the window away: reopening during
        // the slide replaces it.
        move.onComplete = [this, slide] {
            if (slide == m_slide && !m_isOpen) OnClosed();
        };
        rx::Tween::MoveTo(m_moveRectTransform->gameObject(), move);
    } else {
        // With no panel to slide there is no completion to wait for.
        OnClosed();
    }
    if (m_sideFrameImage) {
        rx::TweenParameters scale;
        scale.x = 1.5f;
        scale.time = SlideTime;
        rx::Tween::ScaleTo(m_sideFrameImage->gameObject(), scale);
    }
}

void CharaSelectWindow::OnClosed() { gameObject().SetActive(false); }

void CharaSelectWindow::OnClickIcon(const CharacterImage::Data* data) {
    // The row may be null, when the picture's id is not in the table; it is passed on as it is.
    if (m_controller) m_controller->LoadCharacterImage(data);
    Close();
    AudioUtility::PlaySeClick();
}

engine::RectTransform* CharaSelectWindow::content() const {
    return m_flickRect ? m_flickRect->content() : nullptr;
}

void CharaSelectWindow::MoveContentTo(float x, float seconds) {
    engine::RectTransform* moved = content();
    if (!moved) return;
    rx::TweenParameters move;
    move.x = x;
    move.time = seconds;
    move.isLocal = true;
    rx::Tween::MoveTo(moved->gameObject(), move);
}

void CharaSelectWindow::OnNextPage() {
    if (!TrySetPage(m_page + 1) || !content()) return;
    // PageWidth leaves out the gaps between icons: five columns take 5 * 204 = 1020 units, so a
    // left padding of 20 makes the move exactly five columns.
    MoveContentTo(content()->localPosition().x - PageWidth - m_contentPaddingLeft, SlideTime);
}

void CharaSelectWindow::OnPrevPage() {
    if (!TrySetPage(m_page - 1) || !content()) return;
    MoveContentTo(content()->localPosition().x + PageWidth + m_contentPaddingLeft, SlideTime);
}

// Converts the pointer into the space of the content's parent, the one its localPosition is
// measured in, so that pointer distances can be added to content positions.
float CharaSelectWindow::PointerLocalX(const engine::ui::PointerEventData& pointer) const {
    engine::RectTransform* moved = content();
    if (!moved) return pointer.position.x;
    auto* canvas = moved->gameObject().GetComponentInParent<engine::ui::Canvas>();
    engine::Vector2 world = canvas ? canvas->ScreenToWorld(pointer.position) : pointer.position;
    const engine::Transform* parent = moved->parent();
    return parent ? parent->worldToLocal().Apply(world).x : world.x;
}

void CharaSelectWindow::OnBeginDrag(const engine::ui::PointerEventData& pointer) {
    if (!content()) return;
    m_start_drag_x = content()->localPosition().x;
    m_start_drag_x_tap = PointerLocalX(pointer);
}

void CharaSelectWindow::OnDrag(const engine::ui::PointerEventData& pointer) {
    engine::RectTransform* moved = content();
    if (!moved) return;
    // A snap or page move still running would go on pulling the content away from the finger.
    rx::Tween::Stop(moved->gameObject());
    engine::Vector3 position = moved->localPosition();
    // Counted from the start of the drag, not from the last event: content at -204 and a pointer
    // gone from 300 to 250 give -254.
    position.x = m_start_drag_x + (PointerLocalX(pointer) - m_start_drag_x_tap);
    moved->SetLocalPosition(position);
}

void CharaSelectWindow::OnEndDrag(const engine::ui::PointerEventData& pointer) {
    if (!content()) return;
    MoveContentTo(
        SnapX(content()->localPosition().x, m_min_x, PointerLocalX(pointer), m_start_drag_x_tap),
        SnapTime);
}

float CharaSelectWindow::SnapX(float contentX, float minX, float pointerX, float startPointerX) {
    if (contentX > 0.0f) return 0.0f;
    if (contentX < minX) return minX;
    constexpr float Step = IconSize + IconSpace;
    // trunc rounds towards the start: -450 / 204 is -2.2, so -2 columns. A leftward drag takes one
    // more and lands on -612, a rightward one on -408.
    const float columns = std::trunc(contentX / Step) - (pointerX < startPointerX ? 1.0f : 0.0f);
    // A leftwards drag near the end would aim one column past the last one.
    return std::max(minX, Step * columns);
}

}  // namespace game
