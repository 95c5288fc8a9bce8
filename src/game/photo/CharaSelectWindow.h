#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "game/tables/CharacterImage.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
struct PointerEventData;
}  // namespace engine::ui

namespace game {

class CharaSelectItem;
class FlickRect;
class ListDot;
class PhotoShootController;

// The photo mode's picture picker: a panel that slides up from the bottom with the character
// pictures as icons, two a column, five columns (ten icons) a page, scrolled by dragging or by
// page. Pictures whose stamp is locked show a lock, load no icon and cannot be picked; a pick
// puts the picture in the photo and closes the panel.
class CharaSelectWindow : public engine::Component {
public:
    static constexpr int MaxDispNumOnePage = 10;
    static constexpr int MaxDispNumOneLine = 5;
    static constexpr float IconSize = 200.0f;
    static constexpr float IconSpace = 4.0f;
    static constexpr float PageWidth = IconSize * MaxDispNumOneLine;
    static constexpr int MinPage = 1;
    // Seconds of the open and close slides and of a page move; of the snap after a drag.
    static constexpr float SlideTime = 0.5f;
    static constexpr float SnapTime = 0.3f;

    using IconTemplate = std::function<CharaSelectItem*(engine::GameObject& parent)>;
    using DotTemplate = std::function<ListDot*(engine::GameObject& parent)>;

    // Configured fields (borrowed, in this scene).
    PhotoShootController* m_controller = nullptr;
    IconTemplate m_charaIconTemplate;
    DotTemplate m_pageDotTemplate;
    engine::GameObject* m_pageDotParent = nullptr;
    FlickRect* m_flickRect = nullptr;
    engine::ui::Button* m_closeButton = nullptr;
    // The sliding panel; it has a child named "Offset".
    engine::RectTransform* m_moveRectTransform = nullptr;
    engine::ui::Image* m_sideFrameImage = nullptr;
    // Picture id → asset key of its icon (a stamp's icon name), in showing order.
    std::vector<std::pair<int, std::string>> m_spriteDic;
    // The content's left padding (canvas units), which a page move adds.
    float m_contentPaddingLeft = 0.0f;

    void Initialize();
    void CreateIcons();
    void Open();
    void Close();
    void SetPage(int page);
    bool TrySetPage(int page);
    void OnNextPage();
    void OnPrevPage();
    void OnBeginDrag(const engine::ui::PointerEventData& pointer);
    void OnDrag(const engine::ui::PointerEventData& pointer);
    void OnEndDrag(const engine::ui::PointerEventData& pointer);
    void OnClickIcon(const CharacterImage::Data* data);
    void OnClosed();

    bool isOpen() const { return m_isOpen; }
    int page() const { return m_page; }
    int MaxPage() const { return static_cast<int>(m_pageDots.size()); }
    float minX() const { return m_min_x; }
    const std::vector<CharaSelectItem*>& items() const { return m_items; }
    engine::Vector3 openLocalPosition() const { return m_openLocalPosition; }
    engine::Vector3 closeLocalPosition() const { return m_closeLocalPosition; }

    // Where the content snaps after a drag that ended at `contentX`: back into 0..minX, else a
    // whole column, one further left when the pointer went left (and never past minX).
    static float SnapX(float contentX, float minX, float pointerX, float startPointerX);
    // The leftmost x the content may scroll to for `count` icons.
    static float MinX(int count);

    std::string typeName() const override { return "CharaSelectWindow"; }

private:
    void MoveContentTo(float x, float seconds);
    float PointerLocalX(const engine::ui::PointerEventData& pointer) const;
    engine::RectTransform* content() const;

    bool m_isCreated = false;
    bool m_isOpen = false;
    int m_page = MinPage;
    engine::Vector3 m_openLocalPosition;
    engine::Vector3 m_closeLocalPosition;
    std::vector<ListDot*> m_pageDots;
    std::vector<CharaSelectItem*> m_items;
    float m_start_drag_x = 0.0f;
    float m_start_drag_x_tap = 0.0f;
    float m_min_x = 0.0f;
    // Counts slides, so the end of a slide that a newer one replaced does nothing.
    std::uint64_t m_slide = 0;
};

}  // namespace game
