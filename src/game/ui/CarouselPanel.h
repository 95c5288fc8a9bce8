#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace game {

class CarouselEntry;

// One of the three panels of a sliding paged list. The panel at Center shows the current page,
// the one at Right the next and the one at Left the previous. A page change slides two panels
// and makes the third jump across and fill itself for its new page. Fills of one list family
// take turns through a shared flag, so only one panel loads its icons at a time.
//
// A family (the item list, the shop list) derives from it and says how to count its source
// and make an entry; the panel does the paging, the slides, the icon waits and the clean-up.
class CarouselPanel : public engine::Component {
public:
    enum class Position { Left = 0, Center = 1, Right = 2, Num };

    static constexpr engine::Vector2 PosLeft{-1700.0f, -8.0f};
    static constexpr engine::Vector2 PosCenter{6.0f, -8.0f};
    static constexpr engine::Vector2 PosRight{1700.0f, -8.0f};
    // Seconds of one slide.
    static constexpr float MoveTime = 0.25f;

    static engine::Vector2 PositionOf(Position position);

    // Fills the panel for `page` now when it is active, else when it next becomes active.
    void CreateItem(int page);
    // Stops the fills, releases every entry and destroys the panel's children.
    void DestroyItem();
    // Stops every icon load and fill of the panel and lets the next panel fill.
    void StopItemRoutines();
    // To a higher page: Left jumps to Right and refills for `page`; Center slides to Left;
    // Right slides to Center. MoveRight mirrors it for a lower page.
    void MoveLeft(int page);
    void MoveRight(int page);
    // Places the panel at `start` and slides it linearly to `end` over `time` seconds.
    engine::Routine CoMove(engine::Vector2 start, engine::Vector2 end, float time,
                           Position position);

    Position position() const { return m_position; }
    // Set up before the panel starts: where the panel stands.
    void SetPosition(Position position);
    int reservedCreatePage() const { return m_reservedCreatePage; }
    bool isFilling() const;
    const std::vector<CarouselEntry*>& entries() const { return m_itemList; }

    // The first index of the source that a fill for `page` shows at this panel's position.
    int FirstIndex(int page) const;

    // Where entry slot 0..5 sits on the panel (canvas units from its centre); two columns of
    // three rows unless configured otherwise.
    std::array<engine::Vector2, 6> m_slotPositions{{{-410.0f, 250.0f},
                                                    {410.0f, 250.0f},
                                                    {-410.0f, 0.0f},
                                                    {410.0f, 0.0f},
                                                    {-410.0f, -250.0f},
                                                    {410.0f, -250.0f}}};

    void OnEnable() override;
    void OnDestroy() override;

protected:
    // The family's shared fill flag (a static of the family).
    virtual bool& runningFlag() = 0;
    // Entries the source holds now.
    virtual int SourceCount() const = 0;
    // Makes the entry for source `index` under this panel, texts set and icon load started;
    // null skips the index (no table row).
    virtual CarouselEntry* CreateEntry(int index) = 0;
    // After the entry's icon has loaded: its button and state.
    virtual void FinishEntry(CarouselEntry& entry, int index) = 0;

    // Removes one entry: stops its load, releases it and destroys its object.
    void RemoveEntry(CarouselEntry& entry);

private:
    engine::Routine CoCreateItem(int page);
    void ClearFlag();
    // The panel at `leaving` jumps to `entering` and refills; the others slide one place.
    void Shift(int page, Position leaving, Position entering);
    void StartMove(engine::Vector2 start, engine::Vector2 end, Position position);

    Position m_position = Position::Center;
    std::vector<CarouselEntry*> m_itemList;
    std::vector<std::uint64_t> m_coSetItemList;
    std::uint64_t m_move = 0;
    int m_reservedCreatePage = -1;
    // This panel set the family's flag and has not cleared it yet.
    bool m_holdsFlag = false;
};

}  // namespace game
