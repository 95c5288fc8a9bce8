#pragma once

#include <array>

#include "engine/core/Component.h"

namespace game {

class CarouselPanel;

// The three panels of a paged list as one: shown, hidden and paged together. The item and shop
// list views derive from it and drive it from their controllers' observables.
class CarouselListView : public engine::Component {
public:
    // Empties the panels; when `disp`, fills them again for `page` and takes it as the page.
    void SetDisp(bool disp, int page);
    // Slides to `page`: every panel MoveRight for a lower page, MoveLeft for a higher one. A page
    // of 0 or less, or the page already shown, changes nothing.
    void SetPage(int page);
    // Every panel fills itself for `page` (or remembers it while inactive).
    void Create(int page);
    // Every panel DestroyItem.
    void Destroy();
    // Every panel StopItemRoutines (when the hub leaves the page).
    void StopRoutines();

    int page() const { return m_page; }

    // Configured: the panels, borrowed, in this scene.
    std::array<CarouselPanel*, 3> m_parent{};

    std::string typeName() const override { return "CarouselListView"; }

protected:
    int m_page = 1;
};

}  // namespace game
