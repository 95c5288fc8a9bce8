/*
 * Builds the shop page's object tree and wires its views to one ShopController. BuildShopPage
 * takes the shop's page root from the hub's transition controller and hangs the empty notice, the
 * list, the dots, the scroll buttons and the balance under it. MakeShopItem and MakeDot are handed
 * over as templates for the panels and the dot list to call. Controller pointers are set right
 * after AddComponent, because the list, dot and scroll button views do nothing in Start without
 * one.
 */
#include "game/shop/ShopPage.h"

#include <string>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hub/AssetImage.h"
#include "game/hub/HubPictures.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/OutGameUIPage.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/shop/ShopCoinTextView.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopDotView.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemParent.h"
#include "game/shop/ShopListView.h"
#include "game/shop/ShopScrollButtonView.h"
#include "game/ui/CarouselButtonView.h"
#include "game/ui/ListDot.h"
#include "game/ui/ListDotView.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Text;
using namespace hub_widgets;
using PageType = OutGameUITransitionController::PageType;

constexpr Color IconBack = Color::FromHex(0xf1e4d4ff);
constexpr Color Plum = Color::FromHex(0x2d1f45ff);

// Entries: two columns of three rows between the page title and the footer.
// Narrow enough that the neighbouring panels, 1700 units away, stay off a 16:9 screen.
constexpr Vector2 EntrySize{728.0f, 200.0f};
// Centres at -370 and 370 leave 12 units between 728-wide entries, and the outer edge lies at 370
// + 364 = 734. A neighbouring panel 1700 away therefore begins at 1700 - 734 = 966, only 6 past
// the half width of a 1920-unit screen, so wider entries or columns would show there.
constexpr float ColumnX = 370.0f;
// Rows 220 apart leave 20 units between 200-high entries and reach from 332 down to -308, which
// clears the dots, whose box begins at -337.
constexpr float RowY[] = {232.0f, 12.0f, -208.0f};

// A coin mark that shows the coin picture once the icons are loaded.
Image& CoinMark(GameObject& parent, const std::string& name, Vector2 position, float size) {
    // A corner radius of half the size makes the panel a disc, so there is a round amber mark
    // before the picture is in.
    Image& mark = Panel(parent, name, position, {size, size}, Amber, size / 2);
    mark.SetPreserveAspect(true);
    mark.gameObject().AddComponent<AssetImage>().Show("Icon_Coin");
    return mark;
}

// One product set's entry: icon on the left, name across the top, the description below it,
// and on the right the price with the coin mark above the buy button.
ShopItem* MakeShopItem(GameObject& parent, const std::string& name) {
    GameObject& entry = parent.CreateChild(name);
    // Each entry is made at the centre; the six places on the page are in the panel's
    // m_slotPositions.
    entry.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, EntrySize);
    Image& card = entry.AddComponent<Image>();
    card.SetColor(Card);
    card.SetCornerRadius(30.0f);
    card.SetRaycastTarget(false);
    auto& item = entry.AddComponent<ShopItem>();

    // Backing and icon share a centre, so 170 against 160 leaves a rim of 5 units.
    Panel(entry, "IconBack", {-268.0f, 0.0f}, {170.0f, 170.0f}, IconBack, 26.0f);
    Image& icon = Panel(entry, "Icon", {-268.0f, 0.0f}, {160.0f, 160.0f}, Color::Clear());
    icon.SetPreserveAspect(true);
    item.m_image = &icon;

    // The 30 here matches the default of m_nameFontSize, the size SetItemName fits from; change
    // both together.
    item.m_itemNameText = &Label(entry, "Name", "", "", {90.0f, 58.0f}, {520.0f, 50.0f}, 30.0f,
                                 Ink, engine::Anchor::MiddleLeft);
    // The box runs from 2 - 172.5 = -170.5, in line with the name, to 174.5, short of the coin
    // mark, which begins at 188.
    Text& explain = Label(entry, "Explain", "", "", {2.0f, -32.0f}, {345.0f, 100.0f}, 23.0f,
                          SoftInk, engine::Anchor::UpperLeft);
    explain.SetWrap(Text::Wrap::On);
    explain.SetLineSpacing(1.15f);
    item.m_explainText = &explain;

    item.m_coin = &CoinMark(entry, "Coin", {210.0f, -2.0f}, 44.0f);
    item.m_priceText = &Label(entry, "Price", "", "", {292.0f, -2.0f}, {100.0f, 50.0f}, 34.0f,
                              Ink, engine::Anchor::MiddleLeft);

    engine::ui::Button& buy = TextButton(entry, "BuyButton", "", "購入", {265.0f, -62.0f},
                                         {170.0f, 60.0f}, Amber, Plum, 26.0f);
    item.m_button = &buy;
    // The label is found by its child name and used at once, so TextButton must go on naming that
    // child "Label".
    item.m_buttonText = buy.gameObject().Find("Label")->GetComponent<Text>();
    // The label keeps a margin inside the rounded ends.
    item.m_buttonText->transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 60.0f});
    // SetButtonInteractable paints the button with m_buttonColor, which is white by default;
    // without this line a buyable set's button would lose its amber.
    item.m_buttonColor = Amber;
    return &item;
}

ListDot* MakeDot(GameObject& parent, const std::string& name) {
    Image& image = Panel(parent, name, {0.0f, 0.0f}, {22.0f, 22.0f}, Color::White(), 11.0f);
    auto& dot = image.gameObject().AddComponent<ListDot>();
    dot.m_image = &image;
    return &dot;
}

void BuildScrollButton(GameObject& page, ShopController& controller,
                       ShopScrollButtonView::Direction direction) {
    const bool left = direction == ShopScrollButtonView::Direction::Left;
    GameObject& holder = page.CreateChild(left ? "ScrollLeft" : "ScrollRight");
    // At 900 the 100-wide holder covers 850 to 950, outside the entries' edge at 734 and inside a
    // half width of 960; y 12 is the height of the middle row.
    holder.transform().SetAnchoredRect({0.5f, 0.5f}, {left ? -900.0f : 900.0f, 12.0f},
                                       {100.0f, 160.0f});
    engine::ui::Button& button = TextButton(holder, "Button", "", left ? "‹" : "›", {0.0f, 0.0f},
                                            {90.0f, 150.0f}, Plum.WithAlpha(0.85f),
                                            Color::White(), 72.0f);
    auto& carouselButton = holder.AddComponent<CarouselButtonView>();
    carouselButton.m_button = &button;
    auto& view = holder.AddComponent<ShopScrollButtonView>();
    view.m_controller = &controller;
    view.m_button = &carouselButton;
    // Can be set this late because the view reads it in Start and on clicks, not when it is added.
    view.m_direction = direction;
}

void BuildBalance(GameObject& page, ShopController& controller) {
    Image& box = Panel(page, "Balance", {735.0f, 465.0f}, {330.0f, 84.0f}, Card, 42.0f);
    CoinMark(box.gameObject(), "Coin", {-120.0f, 0.0f}, 56.0f);
    Label(box.gameObject(), "Caption", "Shop-CoinBalance", "所持コイン", {-20.0f, 18.0f},
          {130.0f, 30.0f}, 20.0f, SoftInk, engine::Anchor::MiddleLeft);
    Text& amount = Label(box.gameObject(), "Amount", "", "0", {45.0f, -12.0f}, {200.0f, 50.0f},
                         38.0f, Ink, engine::Anchor::MiddleRight);
    auto& view = box.gameObject().AddComponent<ShopCoinTextView>();
    view.m_controller = &controller;
    view.m_text = &amount;
}

}  // namespace

void BuildShopPage(engine::Scene& scene, engine::Renderer* renderer) {
    engine::GameObject* holder = scene.Find("Canvas/Transition");
    auto* transition = holder ? holder->GetComponent<OutGameUITransitionController>() : nullptr;
    OutGameUIPage* root =
        transition ? transition->m_pageRoot[static_cast<size_t>(PageType::Shop)] : nullptr;
    // Checked before anything is created, so a scene without hub pages is left as it was.
    if (!root) {
        base::Log::Error("ShopPage: the scene has no hub pages; no shop is built");
        return;
    }
    auto& controller = scene.CreateRoot("ShopController").AddComponent<ShopController>();
    controller.m_controller = transition;
    GameObject& page = root->gameObject();

    // What the page shows when nothing is on sale.
    const HubPictures pictures(renderer);
    GameObject& empty = Panel(page, "Empty", {0.0f, 12.0f}, {1000.0f, 300.0f}, Card, 36.0f).gameObject();
    Picture(empty, "Icon", {0.0f, 50.0f}, {130.0f, 130.0f}, pictures.Get("Empty_Shop.png"),
            Color::FromHex(0xf6d7a7ff), 65.0f);
    Label(empty, "Message", "Shop-Empty", "いま販売中の商品はありません。", {0.0f, -80.0f},
          {900.0f, 60.0f}, 32.0f, SoftInk);

    GameObject& list = page.CreateChild("List");
    list.transform().SetFill();
    auto& listView = list.AddComponent<ShopListView>();
    listView.m_controller = &controller;
    listView.m_empty = &empty;
    const char* names[] = {"Left", "Center", "Right"};
    // The index serves as the panel's name, its Position value and its place in m_parent, so the
    // names must follow the order of CarouselPanel::Position.
    for (int i = 0; i < 3; ++i) {
        GameObject& panelObject = list.CreateChild(std::string("Panel") + names[i]);
        panelObject.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {1920.0f, 700.0f});
        auto& panel = panelObject.AddComponent<ShopItemParent>();
        panel.SetPosition(static_cast<CarouselPanel::Position>(i));
        panel.m_controller = &controller;
        panel.m_itemTemplate = MakeShopItem;
        // Slots fill row by row, left before right: slot 0 lies at (-370, 232), slot 3 at (370,
        // 12) and slot 5 at (370, -208).
        for (int slot = 0; slot < 6; ++slot) {
            panel.m_slotPositions[static_cast<size_t>(slot)] = {
                slot % 2 == 0 ? -ColumnX : ColumnX, RowY[slot / 2]};
        }
        listView.m_parent[static_cast<size_t>(i)] = &panel;
    }

    GameObject& dots = page.CreateChild("Dots");
    dots.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -352.0f}, {400.0f, 30.0f});
    auto& dotList = dots.AddComponent<ListDotView>();
    dotList.m_dotTemplate = MakeDot;
    auto& dotView = dots.AddComponent<ShopDotView>();
    dotView.m_controller = &controller;
    dotView.m_dots = &dotList;

    BuildScrollButton(page, controller, ShopScrollButtonView::Direction::Left);
    BuildScrollButton(page, controller, ShopScrollButtonView::Direction::Right);
    BuildBalance(page, controller);
}

}  // namespace game
