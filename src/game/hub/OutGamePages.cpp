/*
 * Builds the widget trees of the hub's pages in code: the my page, the character select page, the
 * profile page and a plain card page. A builder receives an empty page object and the shared
 * parts, creates child objects, adds controllers and views to them, and links these through raw
 * member pointers. The my page's controllers are also stored on parts.controller, which is how the
 * hub's main controller reaches them. Presses go from a button to its view or lambda, and from
 * there to a controller or a page request. The parts' pictures, controller, transition and profile
 * pointers must be set beforehand, because the builders dereference them or copy them during the
 * call.
 */
#include "game/hub/OutGamePages.h"

#include <string>

#include "engine/core/GameObject.h"
#include "base/Json.h"
#include "base/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/hub/AssetImage.h"
#include "game/hub/CharacterChangeView.h"
#include "game/hub/CharacterImageController.h"
#include "game/hub/CharacterImageView.h"
#include "game/hub/CharacterTextController.h"
#include "game/hub/CharacterTextView.h"
#include "game/hub/FavorabilityRatingController.h"
#include "game/hub/FavorabilityRatingView.h"
#include "game/hub/MyPageController.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/hub/PartController.h"
#include "game/hub/PartView.h"
#include "game/hub/ProfileController.h"
#include "game/hub/ProfileViews.h"
#include "game/hub/ProgressController.h"
#include "game/hub/ProgressView.h"
#include "game/hub/PurchaseTimeView.h"
#include "game/hub/PressEffectView.h"
#include "game/hub/HubWidgets.h"
#include "game/story/IntervalTimeController.h"
#include "game/story/IntervalTimeView.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Text;
using namespace hub_widgets;
using CharaId = AppDefine::CharaId;

// Label and bar of a side share one constant, so each bar in BuildFavorability is recognisable by
// the colour of its caption.
constexpr Color Beast = Color::FromHex(0xb5452aff);
constexpr Color Human = Color::FromHex(0x4f7cc2ff);

// The name is more than a label: it becomes the card's object name and the middle of an asset
// name, so changing it changes which picture is requested. The text the player sees on the card is
// kana.
struct Character {
    CharaId id;
    const char* name;
    const char* kana;
    Color color;
};
// The order here is the order of the cards from left to right. BuildCharacterSelectPage loops over
// exactly three entries, so a further row needs that loop and its spacing changed as well.
constexpr Character Characters[] = {{CharaId::Diruvo, "Diruvo", "ディルヴォ", Color::FromHex(0x9b2226ff)},
                                    {CharaId::Rudizu, "Rudizu", "ルディズ", Color::FromHex(0x3f7d4eff)},
                                    {CharaId::Zaz, "Zaz", "ザズ", Color::FromHex(0x3d3a8cff)}};

// Turns a JSON text into a shared animator controller in two steps, JSON first and controller
// second. Returns null if either step fails; the second failure is logged here with the parser's
// own message.
std::shared_ptr<const engine::ui::AnimatorController> Animation(const char* json,
                                                                const char* where) {
    auto parsed = base::ParseJson(json, where);
    if (!parsed) return nullptr;
    auto controller = engine::ui::AnimatorController::Parse(*parsed, where);
    if (!controller) {
        base::Log::Error(controller.error().message);
        return nullptr;
    }
    return *controller;
}

// A quick dip and bounce: the button pressed, the picture changing form behind the effect.
constexpr const char* HighlightedAnimation = R"({
    "defaultState": "Idle",
    "states": [{"name": "Idle"}, {"name": "Highlighted", "clip": "dip", "next": "Idle"}],
    "clips": {"dip": {"length": 0.3, "curves": [
        {"property": "alpha", "keys": [[0, 1], [0.15, 0.15], [0.3, 1]]},
        {"property": "scale", "keys": [[0, 1, 1], [0.15, 0.94, 0.94], [0.3, 1, 1]]}]}}})";

// Gives the object an Animator that rests in Idle. The Highlighted state dips alpha to 0.15 and
// scale to 0.94 at 0.15 s, is back at 1 by 0.3 s, then returns to Idle by itself. The JSON
// declares no trigger, so whoever wants the dip has to start that state through the Animator.
void AddHighlight(GameObject& object) {
    auto& animator = object.AddComponent<engine::ui::Animator>();
    animator.SetController(Animation(HighlightedAnimation, "hub highlight"));
}

// Returns the object rather than its Image, since callers mostly hang children and components on
// it. A caller that needs the Image fetches it with GetComponent, as the character cards do.
GameObject& CardPanel(GameObject& parent, const std::string& name, Vector2 position,
                      Vector2 size) {
    // Opaque: an opaque fill is far cheaper to draw than a blended one.
    return Panel(parent, name, position, size, Card, 36.0f).gameObject();
}

// A burst of sparkles from the button's centre, played by its press.
engine::ui::ParticleSystem& AddPressSparkle(engine::ui::Button& button, OutGameSceneParts& parts,
                                            float spread) {
    // Only the spread differs from the default look: 30 for the 150-wide camera button, 60 for the
    // 580-wide story button.
    SparkleLook look;
    look.spread = spread;
    return Sparkle(button.gameObject(), "Effect", parts.pictures->Get("Sparkle.png"), look);
}

// ---- My page parts ----

void BuildCharacter(GameObject& page, OutGameSceneParts& parts) {
    // One CharacterImageController serves three users: the picture's view, the form switch's view
    // and the hub's main controller. It lives on the picture object, so the switch must be built
    // after it.
    GameObject& chara = page.CreateChild("Character");
    // Offsets count from the page centre. With a centred pivot the picture spans x from -710 to
    // -150, and the form switch, 150 wide at -790, ends at -715, just outside its left edge.
    chara.transform().SetAnchoredRect({0.5f, 0.5f}, {-430.0f, 30.0f}, {560.0f, 840.0f});
    auto& image = chara.AddComponent<Image>();
    image.SetPreserveAspect(true);
    // The picture covers a large area, so it is taken out of pointer hit tests and presses pass
    // through it.
    image.SetRaycastTarget(false);
    // No sprite is assigned at build time; disabling the Image keeps an empty block of colour off
    // the page until a picture is there.
    image.SetEnabled(false);
    AddHighlight(chara);
    auto& controller = chara.AddComponent<CharacterImageController>();
    auto& view = chara.AddComponent<CharacterImageView>();
    view.m_controller = &controller;
    view.m_image = &image;
    parts.controller->m_charaImageController = &controller;

    // The form switch: a round button at the picture's foot; its picture shows the form.
    GameObject& change = page.CreateChild("ChangeButton");
    change.transform().SetAnchoredRect({0.5f, 0.5f}, {-790.0f, -240.0f}, {150.0f, 150.0f});
    auto& changeBack = change.AddComponent<Image>();
    changeBack.SetColor(Color::FromHex(0xffffffe6));
    // Half of the 150 side, which turns the square into a circle.
    changeBack.SetCornerRadius(75.0f);
    auto& changeButton = change.AddComponent<engine::ui::Button>();
    changeButton.SetTargetGraphic(&changeBack);
    // The switch gets an Animator of its own, separate from the picture's, so the two can dip
    // independently.
    AddHighlight(change);
    Image& changeIcon = Panel(change, "Icon", {0.0f, 0.0f}, {150.0f, 150.0f}, Color::White());
    changeIcon.SetPreserveAspect(true);
    changeIcon.SetEnabled(false);
    Label(page, "ChangeCaption", "Hub-ChangeForm", "すがたを変える", {-790.0f, -338.0f},
          {260.0f, 40.0f}, 26.0f, Color::White());
    auto& changeView = change.AddComponent<CharacterChangeView>();
    changeView.m_controller = &controller;
    changeView.m_button = &changeButton;
    changeView.m_buttonImage = &changeIcon;
    // Beast first, Human second. The position is all that tells the view which sprite is which, so
    // the order must not change on its own.
    changeView.m_sprites = {parts.pictures->Get("Change_Beast.png"),
                            parts.pictures->Get("Change_Human.png")};
    // AddHighlight returns nothing, so both Animators are looked up again here. This works only
    // after AddHighlight has run on both objects.
    changeView.m_animator = change.GetComponent<engine::ui::Animator>();
    changeView.m_charaAnimator = chara.GetComponent<engine::ui::Animator>();

    // The photo mode.
    engine::ui::Button& camera =
        TextButton(page, "CameraButton", "Hub-Camera", "撮影", {-790.0f, -50.0f},
                   {150.0f, 150.0f}, Color::FromHex(0xffffffe6), Ink, 34.0f);
    auto& cameraView = camera.gameObject().AddComponent<StartCameraView>();
    cameraView.m_controller = parts.controller;
    cameraView.m_button = &camera;
    cameraView.m_particleSystem = &AddPressSparkle(camera, parts, 30.0f);
    // The press's own click sound; the effect and the scene change follow.
    camera.onClick.Add([&cameraView] { cameraView.PlaySeClick(); });
}

// Builds the speech bubble hidden. The controller and the view are placed on the page and not on
// the bubble, because the bubble starts inactive and components on it would be inactive with it.
void BuildBubble(GameObject& page, OutGameSceneParts& parts) {
    auto& controller = page.AddComponent<CharacterTextController>();
    GameObject& bubble = page.CreateChild("Speech");
    bubble.transform().SetAnchoredRect({0.5f, 0.5f}, {-10.0f, 310.0f}, {600.0f, 200.0f});
    // A 54-unit square turned by 45 degrees is about 76 across its diagonal. Centred at x -296,
    // near the bubble's left edge at -300, it pokes out roughly 34 units as a pointed tail. It is
    // created before the body, so the body covers its inner half.
    Panel(bubble, "Tail", {-296.0f, -20.0f}, {54.0f, 54.0f}, Color::White()).transform()
        .SetLocalRotation(45.0f);
    GameObject& body = FillPanel(bubble, "Body", Color::White()).gameObject();
    body.GetComponent<Image>()->SetCornerRadius(48.0f);
    // 548 wide inside a 600-wide bubble leaves a margin of 26 on each side; longer lines wrap
    // within it.
    Text& line = Label(bubble, "Text", "", "", {0.0f, 0.0f}, {548.0f, 160.0f}, 32.0f, Ink,
                       engine::Anchor::MiddleLeft);
    line.SetWrap(Text::Wrap::On);
    line.SetLineSpacing(1.15f);
    bubble.SetActive(false);
    auto& view = page.AddComponent<CharacterTextView>();
    view.m_controller = &controller;
    view.m_image = &bubble;
    view.m_text = &line;
    parts.controller->m_charaTextController = &controller;
}

void BuildRoute(GameObject& column, OutGameSceneParts& parts) {
    GameObject& card = CardPanel(column, "Route", {0.0f, 345.0f}, {580.0f, 140.0f});
    auto& controller = card.AddComponent<PartController>();
    // The route picture starts on the Diruvo sprite, the first of the three handed to the view
    // below, until the view changes it. The radius of 60 is half its side, giving a round shape.
    Image& route = Picture(card, "RouteImage", {-200.0f, 0.0f}, {120.0f, 120.0f},
                           parts.pictures->Get("Route_Diruvo.png"), Rose, 60.0f);
    // Wide enough for the longest chapter text ("エンディング・人の章") on one line.
    Label(card, "Caption", "Hub-CurrentStory", "いまのお話", {70.0f, 34.0f}, {400.0f, 40.0f},
          28.0f, SoftInk, engine::Anchor::MiddleLeft);
    Text& number = Label(card, "StoryNum", "", "", {70.0f, -22.0f}, {400.0f, 64.0f}, 38.0f, Ink,
                         engine::Anchor::MiddleLeft);
    auto& view = card.AddComponent<PartView>();
    view.m_controller = &controller;
    view.m_partImage = &route;
    // Diruvo, Rudizu, Zaz: the same order as the Characters table. The view receives no names,
    // only positions.
    view.m_partSprites = {parts.pictures->Get("Route_Diruvo.png"),
                          parts.pictures->Get("Route_Rudizu.png"),
                          parts.pictures->Get("Route_Zaz.png")};
    view.m_storyNum = &number;
    parts.controller->m_partController = &controller;
}

void BuildProgress(GameObject& column, OutGameSceneParts& parts) {
    GameObject& row = column.CreateChild("Progress");
    row.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 215.0f}, {580.0f, 60.0f});
    auto& controller = row.AddComponent<ProgressController>();
    auto& view = row.AddComponent<ProgressView>();
    view.m_controller = &controller;
    // Ordered empty, half, full. The fallback colours below follow the same order, so one state
    // index fits both arrays.
    view.m_progressSprites = {parts.pictures->Get("Progress_Empty.png"),
                              parts.pictures->Get("Progress_Half.png"),
                              parts.pictures->Get("Progress_Full.png")};
    // Only the first sprite is tested, and the answer stands for the whole set. Without its
    // texture the icons become circles, radius 24 being half of 48, and the view gets three
    // colours to tell the states apart.
    const bool drawn = view.m_progressSprites[0].texture != nullptr;
    if (!drawn) {
        view.m_stateColors = {Color::FromHex(0xffffff80), Color::FromHex(0xf6c9a8ff), Rose};
    }
    for (int i = 0; i < ProgressView::IconNum; ++i) {
        // Icons are 48 wide on a pitch of 54, which leaves gaps of 6: icon 0 is centred at -243,
        // icon 1 at -189. The starting point is fixed, so another IconNum shifts the row's centre;
        // ten icons would end at 243 and be symmetrical.
        Image& icon = Panel(row, "Icon" + std::to_string(i), {-243.0f + 54.0f * i, 0.0f},
                            {48.0f, 48.0f}, Color::White(), drawn ? 0.0f : 24.0f);
        icon.SetPreserveAspect(true);
        view.m_icons[static_cast<size_t>(i)] = &icon;
    }
    parts.controller->m_progressController = &controller;
}

void BuildFavorability(GameObject& column, OutGameSceneParts& parts) {
    GameObject& card = CardPanel(column, "Favorability", {0.0f, 95.0f}, {580.0f, 130.0f});
    auto& controller = card.AddComponent<FavorabilityRatingController>();
    Label(card, "HumanLabel", "Hub-FavorHuman", "人", {-250.0f, 28.0f}, {60.0f, 44.0f}, 34.0f,
          Human);
    Label(card, "BeastLabel", "Hub-FavorBeast", "獣", {250.0f, 28.0f}, {60.0f, 44.0f}, 34.0f,
          Beast);
    Label(card, "Caption", "Hub-Favorability", "こころの天秤", {0.0f, 30.0f}, {360.0f, 40.0f},
          28.0f, SoftInk);
    // The two sides meet at the arrow: the Human side grows from the left end, the Beast side
    // from the right end, and the arrow marks where they meet.
    Panel(card, "Track", {0.0f, -26.0f}, {470.0f, 26.0f}, Color::FromHex(0xe9dfeeff), 13.0f);
    // Each bar is pivoted on its outer end, so resizing moves only the inner end. If the Human bar
    // were 138 wide it would end at -230 + 138 = -92, and a Beast bar of the remaining 322 would
    // start at 230 - 322 = -92, the same point. Both are built at the full 460, so they overlap
    // until they are resized.
    Image& human = Panel(card, "BarHuman", {-230.0f, -26.0f}, {460.0f, 20.0f}, Human, 10.0f);
    human.transform().SetPivot({0.0f, 0.5f});
    Image& beast = Panel(card, "BarBeast", {230.0f, -26.0f}, {460.0f, 20.0f}, Beast, 10.0f);
    beast.transform().SetPivot({1.0f, 0.5f});
    // The marker and the arrow start at x 0, the middle of the track, and are created after the
    // bars so that they draw on top of them.
    Image& neutral = Panel(card, "BarNeutral", {0.0f, -26.0f}, {6.0f, 34.0f}, Color::White());
    Image& arrow = Picture(card, "Arrow", {0.0f, -60.0f}, {40.0f, 40.0f},
                           parts.pictures->Get("Favor_Arrow.png"), Amber, 8.0f);
    auto& view = card.AddComponent<FavorabilityRatingView>();
    view.m_controller = &controller;
    view.m_barHuman = &human;
    view.m_barBeast = &beast;
    view.m_barNeutral = &neutral;
    view.m_arrow = &arrow;
    parts.controller->m_favorabilityRatingController = &controller;
}

void BuildTimer(GameObject& column, OutGameSceneParts& parts) {
    GameObject& card = CardPanel(column, "Timer", {0.0f, -65.0f}, {580.0f, 150.0f});
    auto& controller = card.AddComponent<IntervalTimeController>();
    Label(card, "Caption", "Hub-NextStory", "次のお話まで", {-40.0f, 38.0f}, {420.0f, 40.0f},
          28.0f, SoftInk);
    // The dashes are a placeholder, shown until a time is written into this text.
    Text& time = Label(card, "Time", "", "--:--:--", {-40.0f, -20.0f}, {420.0f, 76.0f}, 64.0f,
                       Ink);
    auto& view = card.AddComponent<IntervalTimeView>();
    view.m_controller = &controller;
    view.m_text = &time;
    engine::ui::Button& purchase =
        TextButton(card, "PurchaseTime", "", "＋", {220.0f, 0.0f}, {84.0f, 84.0f}, Amber,
                   Color::White(), 48.0f);
    auto& purchaseView = card.AddComponent<PurchaseTimeView>();
    // The purchase button works through the hub's main controller and not through the interval
    // controller created above, although both belong to this card.
    purchaseView.m_controller = parts.controller;
    purchaseView.m_button = &purchase;
    parts.controller->m_intervalTimeController = &controller;
    // The timer publishes its view as well as its controller, unlike the other parts of this page,
    // so the main controller can reach the display directly.
    parts.controller->m_intervalTimeView = &view;
}

void BuildStoryButton(GameObject& column, OutGameSceneParts& parts) {
    engine::ui::Button& button =
        TextButton(column, "StoryStart", "Hub-StoryStart", "ストーリーを読む", {0.0f, -250.0f},
                   {580.0f, 140.0f}, Amber, Color::White(), 52.0f);
    // The view sits on the column and holds a pointer to its button. No controller is created for
    // this part; the view talks straight to the hub's main controller.
    auto& view = column.AddComponent<StoryStartView>();
    view.m_controller = parts.controller;
    view.m_button = &button;
    view.m_particleSystem = &AddPressSparkle(button, parts, 60.0f);
}

}  // namespace

// Fills the page from left to right: character, speech bubble, then the status column. Apart from
// the story button, each part stores its controller on parts.controller. MyPageController is added
// last and receives the main controller and the transition controller, through which it can reach
// the rest.
void BuildMyPage(GameObject& page, OutGameSceneParts& parts) {
    BuildCharacter(page, parts);
    BuildBubble(page, parts);
    GameObject& column = page.CreateChild("Status");
    // The parts place themselves by fixed y offsets from this column's centre. From the top: the
    // route card spans 415 to 275, progress 245 to 185, favorability 160 to 30, the timer 10 to
    // -140 and the story button -180 to -320. Making one taller means moving its neighbours.
    column.transform().SetAnchoredRect({0.5f, 0.5f}, {600.0f, 0.0f}, {600.0f, 900.0f});
    BuildRoute(column, parts);
    BuildProgress(column, parts);
    BuildFavorability(column, parts);
    BuildTimer(column, parts);
    BuildStoryButton(column, parts);
    auto& myPage = page.AddComponent<MyPageController>();
    myPage.m_outGameController = parts.controller;
    myPage.m_uiTransitionController = parts.transition;
}

void BuildCharacterSelectPage(GameObject& page, OutGameSceneParts& parts) {
    Label(page, "Lead", "Hub-CharacterSelectLead", "プロフィールを見たい相手を選んでください",
          {0.0f, 330.0f}, {1400.0f, 60.0f}, 36.0f, Color::White());
    for (int i = 0; i < 3; ++i) {
        const Character& character = Characters[i];
        // Centres fall at -560, 0 and 560; with cards 480 wide that leaves 80 between neighbours.
        const float x = -560.0f + 560.0f * i;
        GameObject& card = CardPanel(page, character.name, {x, -40.0f}, {480.0f, 620.0f});
        // Hit testing is switched on explicitly so that the whole card takes the press for the
        // button added next.
        card.GetComponent<Image>()->SetRaycastTarget(true);
        auto& button = card.AddComponent<engine::ui::Button>();
        button.SetTargetGraphic(card.GetComponent<Image>());
        // Centred at 250 and 120 high, the band ends at 310, flush with the top of the 620-high
        // card, and uses the same corner radius of 36 so that the outlines match.
        Panel(card, "Band", {0.0f, 250.0f}, {480.0f, 120.0f}, character.color, 36.0f);
        Label(card, "Name", "", character.kana, {0.0f, 258.0f}, {440.0f, 70.0f}, 48.0f,
              Color::White());
        // The character's colour at 15 percent serves as a pale backdrop. The picture reaches up
        // to 187.5, just under the band's lower edge at 190.
        Image& picture = Panel(card, "Picture", {0.0f, -60.0f}, {330.0f, 495.0f},
                               character.color.WithAlpha(0.15f), 24.0f);
        picture.SetPreserveAspect(true);
        auto& asset = picture.gameObject().AddComponent<AssetImage>();
        asset.m_image = &picture;
        // Builds a name such as Chara_Zaz_Beast_MyPage_01; the cards use the Beast form for all
        // three characters. The image pointer is set first so that Show has a target.
        asset.Show(std::string("Chara_") + character.name + "_Beast_MyPage_01");
        // These are copied into locals for the lambda, which outlives this call. The parts object
        // belongs to the caller and may be gone by the time the card is pressed, so capturing it
        // by reference would leave the lambda dangling.
        ProfileController* profile = parts.profile;
        OutGameUITransitionController* transition = parts.transition;
        const CharaId id = character.id;
        button.onClick.Add([profile, transition, id] {
            // The character is chosen before the page is requested, so the profile page already
            // has the right one when it opens.
            profile->SetCharaId(id);
            transition->Request(OutGameUITransitionController::PageType::Profile);
        });
    }
}

void BuildProfilePage(GameObject& page, OutGameSceneParts& parts) {
    // The page has three independent views, for the picture, the frame and the close button. The
    // first two share this one ProfileController, the same object the character cards write their
    // choice to.
    ProfileController* profile = parts.profile;
    Image& picture = Panel(page, "Character", {-470.0f, -20.0f}, {540.0f, 720.0f},
                           Color::Clear());
    picture.SetPreserveAspect(true);
    auto& characterImage = picture.gameObject().AddComponent<AssetImage>();
    characterImage.m_image = &picture;
    auto& characterView = page.AddComponent<ProfileCharacterView>();
    characterView.m_controller = profile;
    characterView.m_character = &characterImage;
    // Four entries for three characters: Diruvo, Rudizu and Zaz sit at 1 to 3. These positions are
    // therefore one higher than in the Characters table, where Diruvo is 0.
    characterView.m_characterSprite = {"", "Chara_Diruvo_Beast_Profile_01",
                                       "Chara_Rudizu_Beast_Profile_01",
                                       "Chara_Zaz_Beast_Profile_01"};

    GameObject& frame = CardPanel(page, "Frame", {330.0f, -20.0f}, {900.0f, 760.0f});
    Image& plate = Panel(frame, "Name", {0.0f, 300.0f}, {520.0f, 104.0f}, Color::Clear());
    plate.SetPreserveAspect(true);
    auto& plateImage = plate.gameObject().AddComponent<AssetImage>();
    plateImage.m_image = &plate;
    auto& frameView = page.AddComponent<ProfileFrameView>();
    frameView.m_controller = profile;
    frameView.m_name = &plateImage;
    frameView.m_nameSprite = {"", "NamePlate_Diruvo", "NamePlate_Rudizu", "NamePlate_Zaz"};
    // Describes one line of the frame. The field is the address of a pointer member of the view,
    // which lets the loop below create a label and store it in the right member in one step.
    struct Row {
        const char* name;
        const char* key;
        const char* caption;
        Text** field;
    };
    const Row rows[] = {{"Country", "Hub-ProfileCountry", "出身", &frameView.m_country},
                        {"Height", "Hub-ProfileHeight", "身長", &frameView.m_height},
                        {"Race", "Hub-ProfileRace", "種族", &frameView.m_race},
                        {"CV", "Hub-ProfileCV", "CV", &frameView.m_cv},
                        {"Hobby", "Hub-ProfileHobby", "趣味", &frameView.m_hobby},
                        {"Favorite", "Hub-ProfileFavorite", "好きなもの", &frameView.m_favorite}};
    // The count must equal the number of rows above; their order is the order from top to bottom.
    for (int i = 0; i < 6; ++i) {
        // Rows go down in steps of 62: 200, 138, 76, 14, -48, -110. The last rule lies at -140,
        // which leaves 25 units before the detail text begins at -165.
        const float y = 200.0f - 62.0f * i;
        Panel(frame, std::string(rows[i].name) + "Rule", {0.0f, y - 30.0f}, {800.0f, 2.0f},
              Color::FromHex(0xd9c9f0ff));
        // The caption spans x from -380 to -160 and the value from -160 to 400, so the two columns
        // meet without overlapping.
        Label(frame, std::string(rows[i].name) + "Caption", rows[i].key, rows[i].caption,
              {-270.0f, y}, {220.0f, 50.0f}, 30.0f, SoftInk, engine::Anchor::MiddleLeft);
        *rows[i].field = &Label(frame, rows[i].name, "", "", {120.0f, y}, {560.0f, 50.0f}, 32.0f,
                                Ink, engine::Anchor::MiddleLeft);
    }
    Text& detail = Label(frame, "Detail", "", "", {0.0f, -250.0f}, {800.0f, 170.0f}, 30.0f, Ink,
                         engine::Anchor::UpperLeft);
    detail.SetWrap(Text::Wrap::On);
    detail.SetLineSpacing(1.2f);
    frameView.m_detail = &detail;

    engine::ui::Button& close = TextButton(page, "Close", "Hub-Back", "もどる", {-790.0f, 400.0f},
                                           {220.0f, 86.0f}, Color::White(), Ink, 34.0f);
    // The button only reaches the transition controller; the view decides what a press asks of it,
    // so no target page appears here.
    auto& closeView = page.AddComponent<ProfileCloseView>();
    closeView.m_uiTransitionController = parts.transition;
    closeView.m_button = &close;
}

void BuildComingPage(GameObject& page, const char* titleKey, const char* title,
                     const char* messageKey, const char* message, const char* iconName,
                     OutGameSceneParts& parts) {
    // Static content: no controller or view is attached, and of the parts only the pictures are
    // used. Both texts come in as a key with a default wording, and the message wraps within 900
    // units of the 1100-wide card.
    GameObject& card = CardPanel(page, "Card", {0.0f, -20.0f}, {1100.0f, 560.0f});
    Picture(card, "Icon", {0.0f, 150.0f}, {170.0f, 170.0f}, parts.pictures->Get(iconName),
            Color::FromHex(0xf6d7a7ff), 85.0f);
    Label(card, "Title", titleKey, title, {0.0f, 0.0f}, {960.0f, 70.0f}, 48.0f, Ink);
    Text& text = Label(card, "Message", messageKey, message, {0.0f, -140.0f}, {900.0f, 170.0f},
                       32.0f, SoftInk, engine::Anchor::UpperCenter);
    text.SetWrap(Text::Wrap::On);
    text.SetLineSpacing(1.25f);
}

}  // namespace game
