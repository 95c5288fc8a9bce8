/*
 * Assembles the whole hub scene: it reads the layout file, creates the canvas and the controllers,
 * then builds the background, the pages, the header, the footer and the tutorial overlay. An
 * OutGameSceneParts object carries the shared pointers from one builder to the next;
 * BuildBackground also writes to it, handing back the background view. The page table links a page
 * type to its object name, title and voice name, so several builders index it by type. The order
 * of the steps matters twice: pointers must exist before they are wired, and canvas children
 * created later draw over earlier ones.
 */
#include "game/hub/OutGameScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "base/Json.h"
#include "base/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/hub/AssetImage.h"
#include "game/hub/BGView.h"
#include "game/hub/FooterToggleView.h"
#include "game/hub/HeaderView.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGameUIPage.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/hub/ProfileController.h"
#include "game/hub/ProfileViews.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/OutGamePages.h"
#include "game/ui/TransferController.h"
#include "game/ui/TutorialController.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using namespace hub_widgets;
using PageType = OutGameUITransitionController::PageType;

// One value for three uses: the bar's height, the height of its cells and the distance the
// transition controller moves the bar. Keeping them equal makes the slide exactly as long as the
// bar is high.
constexpr float FooterHeight = 150.0f;

// The name is used for the page object, the footer cell and the icon file, for example
// Footer_Album.png. The voice part is separate because it can differ: CharacterSelect uses
// Character in its clip names.
struct PageSpec {
    const char* name;
    const char* titleKey;
    const char* title;
    const char* voice;
};
// Rows must stay in PageType order, one for each type, because they are looked up by the numeric
// value of the type. The Profile page has no footer cell, so its voice field is never read.
constexpr PageSpec Pages[] = {
    {"MyPage", "Hub-PageMyPage", "マイページ", "MyPage"},
    {"Album", "Hub-PageAlbum", "アルバム", "Album"},
    {"CharacterSelect", "Hub-PageCharacter", "キャラクター", "Character"},
    {"Profile", "Hub-PageProfile", "プロフィール", ""},
    {"Item", "Hub-PageItem", "アイテム", "Item"},
    {"Shop", "Hub-PageShop", "ショップ", "Shop"},
    {"Option", "Hub-PageOption", "オプション", "Option"},
};

// What the layout file can change. A member that the file leaves out, or gets wrong in the case of
// the hours, keeps its default.
struct HubLayout {
    HubTimeZone timeZone;
    OutGameUITransitionSetting transition;
};

// The layout file; its defaults when it is missing or does not read (logged).
HubLayout LoadLayout() {
    HubLayout layout;
    const auto path =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / OutGameLayoutPath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        base::Log::Warning("OutGame: no layout " + path.string() + "; the defaults are used");
        return layout;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = base::ParseJson(text.str(), path.string());
    // The failed parse is tested first, so the result is dereferenced only when it holds a value.
    if (!json || !json->is_object()) {
        base::Log::Warning("OutGame: " + path.string() + " is not a JSON object; the defaults "
                             "are used");
        return layout;
    }
    if (const auto zone = json->find("timeZone"); zone != json->end()) {
        bool ok = zone->is_array() && zone->size() == 3;
        // Stops at the first bad entry. The integer test comes before the value is read, and the
        // previous entry has already passed, so the comparison is between valid hours. Equal
        // neighbours are accepted: 5, 5, 18 passes, while 5, 17, 24 fails the range and 18, 5, 17
        // fails the order.
        for (size_t i = 0; ok && i < 3; ++i) {
            ok = (*zone)[i].is_number_integer() && (*zone)[i].get<int>() >= 0 &&
                 (*zone)[i].get<int>() < 24 && (i == 0 || (*zone)[i - 1].get<int>() <= (*zone)[i].get<int>());
        }
        if (ok) {
            // Copied only after all three have passed, so a bad entry never leaves a mix of file
            // values and defaults.
            for (size_t i = 0; i < 3; ++i) layout.timeZone.hours[i] = (*zone)[i].get<int>();
        } else {
            base::Log::Warning(path.string() + ".timeZone: expected three rising hours 0..23");
        }
    }
    if (const auto transition = json->find("transition"); transition != json->end()) {
        layout.transition =
            OutGameUITransitionSetting::FromJson(*transition, path.string() + ".transition");
    }
    return layout;
}

// Open can be triggered from any state, Close only from Open, and Close falls back to Hidden when
// its clip ends. The scale curve finds its target by the child name Card, so BuildTutorial has to
// keep that name. Closing fades the overlay without scaling the card.
constexpr const char* TutorialAnimation = R"({
    "defaultState": "Hidden",
    "states": [{"name": "Hidden", "clip": "hidden"}, {"name": "Open", "clip": "open"},
               {"name": "Close", "clip": "close", "next": "Hidden"}],
    "transitions": [{"from": "*", "trigger": "Open", "to": "Open"},
                    {"from": "Open", "trigger": "Close", "to": "Close"}],
    "clips": {
        "hidden": {"curves": [{"property": "alpha", "keys": [[0, 0]]}]},
        "open": {"length": 0.3, "curves": [{"property": "alpha", "keys": [[0, 0], [0.3, 1]]},
            {"path": "Card", "property": "scale", "keys": [[0, 0.92, 0.92], [0.3, 1, 1]]}]},
        "close": {"length": 0.2, "curves": [{"property": "alpha", "keys": [[0, 1], [0.2, 0]]}]}}})";

void BuildBackground(GameObject& canvas, OutGameSceneParts& parts) {
    GameObject& root = canvas.CreateChild("Background");
    // Three full-screen layers share this root: my page, other pages and profile. They are stacked
    // in that order, and the view below receives them in the same order to switch between them.
    root.transform().SetFill();
    Image& myPage = FillPanel(root, "MyPageBg", Color::FromHex(0xc9b8e8ff));
    myPage.SetPreserveAspect(false);
    Image& other = FillPanel(root, "OtherBg", Color::FromHex(0x6f5a8eff));
    const engine::ui::Sprite pattern = parts.pictures->Get("OtherBg.jpg");
    if (pattern.texture) {
        // The picture covers the whole screen: the colour block under it would be drawn for
        // nothing.
        other.SetSprite(pattern);
        // White leaves the picture's own colours as they are; the purple would tint it.
        other.SetColor(Color::White());
    }
    Image& profile = FillPanel(root, "ProfileBg", Color::FromHex(0x2a1f3aff));
    // On the root, which stays active: the picture loads while its layer is hidden.
    auto& profileImage = root.AddComponent<AssetImage>();
    profileImage.m_image = &profile;
    profileImage.m_keepAlpha = true;
    // A veil over the profile's picture so the frame stays easy to read.
    FillPanel(profile.gameObject(), "Veil", Color::FromHex(0x1d142833));
    auto& view = root.AddComponent<BGView>();
    view.m_object = {&myPage.gameObject(), &other.gameObject(), &profile.gameObject()};
    // Handed back through the parts because the view still lacks its controller and time zone,
    // which BuildOutGameScene sets after this call.
    parts.bgView = &view;
    auto& profileBg = root.AddComponent<ProfileBGView>();
    profileBg.m_controller = parts.profile;
    profileBg.m_bg = &profileImage;
    // Characters start at position 1 here, as in the sprite lists of the profile page; the lists
    // have to stay aligned.
    profileBg.m_bgSprite = {"", "ProfileBg_Diruvo", "ProfileBg_Rudizu", "ProfileBg_Zaz"};
}

void BuildHeader(GameObject& canvas, OutGameSceneParts& parts) {
    GameObject& header = canvas.CreateChild("Header");
    // Anchored to both upper corners with a width delta of 0, the header is as wide as the canvas.
    // The pivot at its top edge makes the 130 units hang down from the screen's edge.
    header.transform().SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    header.transform().SetPivot({0.5f, 1.0f});
    header.transform().SetAnchoredPosition({0.0f, 0.0f});
    header.transform().SetSizeDelta({0.0f, 130.0f});
    auto& view = header.AddComponent<HeaderView>();
    view.m_controller = parts.transition;

    // Two alternative headers fill the same strip, a small pill for the my page and a wide banner
    // for the others. Both are left active here, and the view holds both so that it can pick one.
    GameObject& mine = header.CreateChild("MyPageHeader");
    mine.transform().SetFill();
    Image& pill = Panel(mine, "Pill", {-790.0f, -10.0f}, {260.0f, 84.0f},
                        Color::FromHex(0xfff8eee0), 42.0f);
    Label(pill.gameObject(), "Title", "", "トビルネ", {0.0f, 0.0f}, {220.0f, 60.0f}, 38.0f, Ink);
    view.m_myPageHeader = &mine;

    GameObject& other = header.CreateChild("OtherPageHeader");
    other.transform().SetFill();
    Image& banner = Panel(other, "Banner", {0.0f, -12.0f}, {760.0f, 96.0f},
                          Color::FromHex(0xfff8eef0), 48.0f);
    view.m_otherPageImage = &banner;
    view.m_otherPageTitle = &Label(banner.gameObject(), "Title", "", "", {0.0f, 0.0f},
                                   {700.0f, 80.0f}, 46.0f, Ink);
    // Gives the view a title and a key for each page, in the order of the Pages table, so a page
    // type can index them directly. The count has to follow that table.
    for (size_t i = 0; i < 7; ++i) {
        view.m_titles[i] = Pages[i].title;
        view.m_titleKeys[i] = Pages[i].titleKey;
    }
    view.m_otherPageHeader = &other;
}

void BuildFooter(GameObject& canvas, OutGameSceneParts& parts) {
    GameObject& footer = canvas.CreateChild("Footer");
    footer.transform().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    footer.transform().SetPivot({0.5f, 0.0f});
    footer.transform().SetAnchoredPosition({0.0f, 0.0f});
    footer.transform().SetSizeDelta({0.0f, FooterHeight});
    auto& group = footer.AddComponent<engine::ui::CanvasGroup>();
    // Created before the cells so that it draws behind them.
    FillPanel(footer, "Bar", Color::FromHex(0x2d1f45ff));
    auto& toggles = footer.AddComponent<engine::ui::ToggleGroup>();
    OutGameUITransitionController& transition = *parts.transition;
    // The transition controller lives on an object of its own, so it is told here which object to
    // move, which group belongs to it and how far to go.
    transition.m_footer = &footer;
    transition.m_canvasGroup = &group;
    transition.m_footerMoveDistance = FooterHeight;
    // The footer shows six of the seven pages; Profile is left out and is opened from a character
    // card. Cell numbers therefore do not match page types from the fourth cell on, which is why
    // the code below indexes by page and not by i.
    const PageType order[] = {PageType::MyPage, PageType::Album, PageType::CharacterSelect,
                              PageType::Item,   PageType::Shop,  PageType::Option};
    for (int i = 0; i < 6; ++i) {
        const PageType page = order[i];
        const PageSpec& spec = Pages[static_cast<int>(page)];
        // Centres run from -800 to 800 in steps of 320; cells 310 wide leave 10 between them.
        const float x = -800.0f + 320.0f * i;
        Image& cell = Panel(footer, std::string(spec.name) + "Toggle", {x, 0.0f},
                            {310.0f, FooterHeight}, Color::Clear());
        cell.transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The cell is fully transparent but still takes part in hit tests, so a tap anywhere in it
        // counts, not just one on the icon or label.
        cell.SetRaycastTarget(true);
        Image& on = Panel(cell.gameObject(), "On", {0.0f, 0.0f}, {280.0f, 112.0f},
                          Color::FromHex(0xf2b53dff), 56.0f);
        Picture(cell.gameObject(), "Icon", {0.0f, 22.0f}, {60.0f, 60.0f},
                parts.pictures->Get(std::string("Footer_") + spec.name + ".png"),
                Color::Clear());
        Label(cell.gameObject(), "Label", spec.titleKey, spec.title, {0.0f, -30.0f},
              {300.0f, 44.0f}, 30.0f, Color::White());
        auto& toggle = cell.gameObject().AddComponent<engine::ui::Toggle>();
        toggle.SetGraphic(&on);
        // The my page starts selected. The state is set silently and before the toggle joins its
        // group, so building the footer does not announce a page change.
        toggle.SetIsOn(page == PageType::MyPage, engine::ui::Toggle::Notify::Silent);
        toggle.SetGroup(&toggles);
        auto& view = cell.gameObject().AddComponent<FooterToggleView>();
        view.m_pageType = static_cast<int>(page);
        view.m_controller = &transition;
        view.m_toggle = &toggle;
        // Voice clip names: twelve on the my page (speech id × character), one per character
        // elsewhere.
        const char* names[] = {"Diruvo", "Rudizu", "Zaz"};
        const int perCharacter = page == PageType::MyPage ? 4 : 1;
        // The speech number is the outer loop and the character the inner one, so clips lie in
        // groups of three. On the my page, speech 2 of Rudizu is entry (2 - 1) * 3 + 1 = 4, named
        // Voice_Rudizu_MyPage_2. Other pages get no number, as in Voice_Zaz_Album.
        for (int speech = 1; speech <= perCharacter; ++speech) {
            for (const char* name : names) {
                view.m_voiceAudioClip.push_back(std::string("Voice_") + name + "_" + spec.voice +
                                                (perCharacter > 1 ? "_" + std::to_string(speech)
                                                                  : std::string()));
            }
        }
        // Stored by page type, so the Profile slot is not written here.
        transition.m_footerRoot[static_cast<size_t>(page)] = &view;
        if (page == PageType::Item) parts.controller->m_itemToggle = &toggle;
        if (page == PageType::Shop) parts.controller->m_shopToggle = &toggle;
    }
}

void BuildTutorial(GameObject& canvas, OutGameSceneParts& parts) {
    // The overlay fills the canvas and carries the dimming image, the event trigger and the
    // animator, so a tap beside the card reaches the trigger too.
    GameObject& overlay = canvas.CreateChild("Tutorial");
    overlay.transform().SetFill();
    auto& dim = overlay.AddComponent<Image>();
    dim.SetColor(Color::FromHex(0x1d1428c0));
    overlay.AddComponent<engine::ui::CanvasGroup>();
    auto& trigger = overlay.AddComponent<engine::ui::EventTrigger>();
    Image& card = Picture(overlay, "Card", {0.0f, 50.0f}, {1180.0f, 700.0f},
                          parts.pictures->Get("Tutorial_MyPage.png"),
                          Color::FromHex(0xfff8eeff), 40.0f);
    Label(overlay, "Hint", "Hub-TutorialHint", "画面をタップして閉じる", {0.0f, -345.0f},
          {900.0f, 50.0f}, 32.0f, Color::White());
    auto& animator = overlay.AddComponent<engine::ui::Animator>();
    auto parsed = base::ParseJson(TutorialAnimation, "hub tutorial");
    // If either parse fails, the animator is left without a controller and the rest of the scene
    // is still built.
    if (parsed) {
        if (auto controller = engine::ui::AnimatorController::Parse(*parsed, "hub tutorial")) {
            animator.SetController(*controller);
        }
    }
    // Placed on the canvas and not on the overlay, which is switched off below; the controller
    // stays active and can bring the overlay back.
    auto& tutorial = canvas.AddComponent<TutorialController>();
    tutorial.m_animator = &animator;
    tutorial.m_overlay = &overlay;
    tutorial.m_targetImage = &card;
    // The card starts with the first of these pictures. The view of which one to show is by
    // position, so the order matters.
    tutorial.m_tutorialImage = {parts.pictures->Get("Tutorial_MyPage.png"),
                                parts.pictures->Get("Tutorial_AfterStoryTicketNotice.png"),
                                parts.pictures->Get("Tutorial_AfterStoryTicketBuy.png")};
    // On the desktop the mouse is how a player taps.
    tutorial.m_mouseCountsAsTouch = true;
    trigger.AddListener(engine::ui::EventTrigger::EventType::PointerDown,
                        [&tutorial](engine::ui::PointerEventData& data) {
                            tutorial.OnPointerDown(data.pointerId);
                        });
    // Switched off last, once everything on it is wired.
    overlay.SetActive(false);
    parts.controller->m_turorialController = &tutorial;
}

}  // namespace

// Entry point of the hub's construction. The pictures and the parts are locals that end with this
// call, so a builder may copy pointers out of the parts but must not keep the address of either
// object.
void BuildOutGameScene(engine::Scene& scene, engine::Renderer* renderer) {
    const HubLayout layout = LoadLayout();
    HubPictures pictures(renderer);

    GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    // Halfway between matching the width and matching the height, so neither alone sets the scale
    // on unusual screen shapes.
    canvas.AddComponent<engine::ui::CanvasScaler>().SetMatchWidthOrHeight(0.5f);

    auto& controller = scene.CreateRoot("OutGameController").AddComponent<OutGameController>();
    controller.m_transferController = &controller.gameObject().AddComponent<TransferController>();
    // The background view gets the same hours further down, so both work from one set of time
    // zones.
    controller.m_timeZone = layout.timeZone;
    GameObject& state = scene.CreateRoot("Profile");
    OutGameSceneParts parts;
    parts.pictures = &pictures;
    parts.controller = &controller;
    parts.profile = &state.AddComponent<ProfileController>();

    // The transition controller sits on the footer, built after the pages; the pages wire to
    // it first.
    GameObject& transitionHolder = canvas.CreateChild("Transition");
    auto& transition = transitionHolder.AddComponent<OutGameUITransitionController>();
    transition.m_outGameController = &controller;
    controller.m_uiTransitionController = &transition;
    transition.m_setting = layout.transition;
    parts.transition = &transition;

    BuildBackground(canvas, parts);
    // Possible only after BuildBackground, which creates the view. The link runs both ways: the
    // transition controller knows the background, and the background knows the controller.
    transition.m_bgView = parts.bgView;
    parts.bgView->m_controller = &transition;
    parts.bgView->m_timeZone = layout.timeZone;

    GameObject& pages = canvas.CreateChild("Pages");
    pages.transform().SetFill();
    // All page roots are created before any page is filled, so the lookup below finds an object
    // for each type. Pages needs at least PageType::Num rows for this loop.
    for (int i = 0; i < static_cast<int>(PageType::Num); ++i) {
        GameObject& page = pages.CreateChild(Pages[i].name);
        page.transform().SetFill();
        auto& group = page.AddComponent<engine::ui::CanvasGroup>();
        auto& root = page.AddComponent<OutGameUIPage>();
        root.m_canvasGroup = &group;
        transition.m_pageRoot[static_cast<size_t>(i)] = &root;
    }
    auto page = [&](PageType type) -> GameObject& {
        return transition.m_pageRoot[static_cast<size_t>(type)]->gameObject();
    };
    // The pages copy the transition pointer while they are built, so it has to be in the parts by
    // now.
    BuildMyPage(page(PageType::MyPage), parts);
    // The album page is filled by the album module (game/album/AlbumPage), above the hub.
    BuildCharacterSelectPage(page(PageType::CharacterSelect), parts);
    BuildProfilePage(page(PageType::Profile), parts);
    BuildItemPage(page(PageType::Item), parts);
    // The shop page is filled by the shop module (game/shop/ShopPage), which sits above the hub.
    BuildOptionPage(page(PageType::Option), parts);

    // Built after the pages so that the header and the footer draw over them, with the tutorial
    // last to cover everything. BuildFooter also completes the transition controller, which has
    // had no footer, group or distance until then.
    BuildHeader(canvas, parts);
    BuildFooter(canvas, parts);
    BuildTutorial(canvas, parts);
}

}  // namespace game
