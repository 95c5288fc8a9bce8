// The hub's item page: the owned items on a three-panel carousel, six a page, with page dots
// and scroll buttons.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/ItemButtonView.h"
#include "game/hub/ItemController.h"
#include "game/hub/ItemDotView.h"
#include "game/hub/ItemListView.h"
#include "game/hub/ListItem.h"
#include "game/hub/ListItemParent.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGamePages.h"
#include "game/ui/ListDot.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::Image;
using engine::ui::Text;
using namespace hub_widgets;
using Position = CarouselPanel::Position;

constexpr Color IconBack = Color::FromHex(0xf6e3c4ff);

// The slot positions in BuildItemPage are spaced for this size, so the two have to change
// together.
constexpr engine::Vector2 EntrySize{800.0f, 210.0f};

// One entry: the card, the icon on its left, the texts beside it and the use button.
ListItem* MakeEntry(GameObject& parent) {
    GameObject& card = parent.CreateChild("ListItem");
    card.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, EntrySize);
    auto& back = card.AddComponent<Image>();
    back.SetColor(Card);
    back.SetCornerRadius(28.0f);
    // Plate and icon share a centre; at 170 against 150 the plate reaches 10 beyond the icon on
    // each side.
    Panel(card, "IconBack", {-300.0f, 0.0f}, {170.0f, 170.0f}, IconBack, 85.0f);
    Image& icon = Panel(card, "Icon", {-300.0f, 0.0f}, {150.0f, 150.0f}, Color::Clear());
    // A picture that is not square is fitted into the square instead of being stretched.
    icon.SetPreserveAspect(true);
    auto& entry = card.AddComponent<ListItem>();
    entry.m_image = &icon;
    // The texts in a column right of the icon; the count and the button share the bottom row.
    Text& name = Label(card, "Name", "", "", {90.0f, 66.0f}, {590.0f, 48.0f}, 34.0f, Ink,
                       engine::Anchor::MiddleLeft);
    name.SetWrap(Text::Wrap::Off);
    entry.m_itemNameText = &name;
    Text& explain = Label(card, "Explain", "", "", {90.0f, 10.0f}, {590.0f, 60.0f}, 22.0f, SoftInk,
                          engine::Anchor::UpperLeft);
    explain.SetWrap(Text::Wrap::On);
    explain.SetLineSpacing(1.1f);
    entry.m_explainText = &explain;
    // The count starts at -205 like the texts above and ends at 95. The button spans 235 to 385,
    // so it closes flush with the column and leaves the count clear.
    entry.m_itemNumText = &Label(card, "Num", "", "", {-55.0f, -66.0f}, {300.0f, 40.0f}, 28.0f, Ink,
                                 engine::Anchor::MiddleLeft);
    entry.m_button = &TextButton(card, "UseButton", "Hub-ItemUse", "つかう", {310.0f, -64.0f},
                                 {150.0f, 66.0f}, Amber, Color::White(), 30.0f);
    return &entry;
}

ListDot* MakeDot(GameObject& parent, const std::string& name) {
    Image& dot = Panel(parent, name, {0.0f, 0.0f}, {22.0f, 22.0f}, Color::White(), 11.0f);
    auto& listDot = dot.gameObject().AddComponent<ListDot>();
    listDot.m_image = &dot;
    listDot.m_onColor = Amber;
    // Both states use the same image, so the colours alone tell them apart.
    listDot.m_offColor = Color::White().WithAlpha(0.55f);
    return &listDot;
}

void BuildScrollButton(GameObject& page, ItemController& controller,
                       CarouselButtonView::Direction direction) {
    const bool right = direction == CarouselButtonView::Direction::Right;
    GameObject& holder = page.CreateChild(right ? "RightButton" : "LeftButton");
    // The buttons mirror each other. The right one's holder spans 832 to 952, while the cards end
    // at 815, so it covers the edge of the list's window but no card.
    holder.transform().SetAnchoredRect({0.5f, 0.5f}, {right ? 892.0f : -892.0f, 20.0f},
                                       {120.0f, 120.0f});
    engine::ui::Button& button =
        TextButton(holder, "Button", "", right ? "›" : "‹", {0.0f, 0.0f}, {110.0f, 110.0f},
                   Color::White().WithAlpha(0.92f), Ink, 72.0f);
    auto& view = holder.AddComponent<ItemButtonView>();
    // Has to be set before Start runs: without a controller Start returns early, and the button
    // would neither scroll nor follow the page.
    view.m_controller = &controller;
    view.m_button = &button;
    view.m_direction = direction;
}

}  // namespace

void BuildItemPage(GameObject& page, OutGameSceneParts& parts) {
    // The controller comes first because the views below borrow its address. It sits on the hub
    // controller's object, so its life follows that object and not the page's.
    auto& controller = parts.controller->gameObject().AddComponent<ItemController>();
    controller.m_gameController = parts.controller;
    controller.m_controller = parts.transition;

    // The list shows through a window one page wide: the panels beside it stay out of sight.
    GameObject& list = page.CreateChild("List");
    list.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 20.0f}, {1700.0f, 740.0f});
    list.AddComponent<engine::ui::RectMask>();
    auto& view = list.AddComponent<ItemListView>();
    view.m_controller = &controller;
    // The order gives the panels their index in m_parent: 0 is left, 1 centre, 2 right. All three
    // are created at the same spot, and the position value is what tells them apart.
    const Position positions[] = {Position::Left, Position::Center, Position::Right};
    for (int i = 0; i < 3; ++i) {
        GameObject& object = list.CreateChild("ListItemParent" + std::to_string(i));
        object.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {1700.0f, 740.0f});
        auto& panel = object.AddComponent<ListItemParent>();
        panel.SetPosition(positions[i]);
        // Six slots, matching ItemController::ListItemNumMax, filled row by row in two columns.
        // Columns are 830 apart for cards 800 wide, a gap of 30; rows are 232 apart for cards 210
        // high, a gap of 22. The outer card edge at 815 stays inside the window's half width of
        // 850.
        panel.m_slotPositions = {{{-415.0f, 240.0f},
                                  {415.0f, 240.0f},
                                  {-415.0f, 8.0f},
                                  {415.0f, 8.0f},
                                  {-415.0f, -224.0f},
                                  {415.0f, -224.0f}}};
        // The panel gets the function rather than a finished card, so that it can make cards of
        // its own.
        panel.m_template = MakeEntry;
        view.m_parent[static_cast<size_t>(i)] = &panel;
    }

    Text& none = Label(page, "Empty", "Hub-ItemNone", "", {0.0f, 20.0f}, {1100.0f, 160.0f}, 34.0f,
                       Color::White());
    none.SetWrap(Text::Wrap::On);
    none.SetLineSpacing(1.3f);
    // Starts hidden; ItemListView switches it on when the page is shown with nothing owned.
    none.gameObject().SetActive(false);
    view.m_emptyNotice = &none.gameObject();

    GameObject& dots = page.CreateChild("Dots");
    // The lowest cards end at -309 on the page and the dots' strip begins at -347, so 38 stay free
    // between them.
    dots.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -362.0f}, {600.0f, 30.0f});
    auto& dotView = dots.AddComponent<ItemDotView>();
    dotView.m_controller = &controller;
    dotView.m_dotTemplate = MakeDot;

    BuildScrollButton(page, controller, CarouselButtonView::Direction::Left);
    BuildScrollButton(page, controller, CarouselButtonView::Direction::Right);
}

}  // namespace game
