/*
 * Builds the photo scene's object tree in code and wires its components together with plain
 * pointers. BuildPhotoShootScene puts the controllers on one root object, then hands a Parts to
 * BuildPhotoCanvas and BuildInterface, which create the widgets and store them in the controllers'
 * fields. The photo canvas has to come first, because the slider on the interface works on the
 * brightness overlay made there. What belongs to the photo sits under PhotoArea on the lower
 * canvas; buttons, preview, fade and picker sit on the upper one. Icons, page dots and tap effects
 * are left as templates that run later.
 */
#include "game/photo/PhotoShootScene.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hub/ARImageTouchControl.h"
#include "game/hub/FlickRect.h"
#include "game/hub/HubPictures.h"
#include "game/hub/HubWidgets.h"
#include "game/hub/ImageTouchControl.h"
#include "game/hub/TapEffect.h"
#include "game/photo/CharaSelectItem.h"
#include "game/photo/CharaSelectWindow.h"
#include "game/photo/PhotoCharaController.h"
#include "game/photo/PhotoShoot.h"
#include "game/photo/PhotoShootController.h"
#include "game/photo/SliderValueToLuminance.h"
#include "game/photo/UIPlaceUiPhoto.h"
#include "game/photo/WebCamController.h"
#include "game/ui/ListDot.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using namespace hub_widgets;

// The photo: a phone's portrait screen, in canvas units.
constexpr Vector2 PhotoSize{750.0f, 1334.0f};
// Colours are written as 0xRRGGBBAA: the last byte of Glass, 0xb0, is 176 of 255, so it covers
// about 69% of what lies behind it.
constexpr Color Ink = Color::FromHex(0x3a2450ff);
constexpr Color Cream = Color::FromHex(0xfff8eeff);
constexpr Color Rose = Color::FromHex(0xe07a8aff);
constexpr Color Glass = Color::FromHex(0x1d1428b0);

// Picture id → the stamp whose icon stands for it (and whose unlock opens it).
const std::pair<int, const char*> PickerIcons[] = {
    {1103001, "Stamp_Diruvo_Beast"}, {1203001, "Stamp_Diruvo_Human"},
    {1103002, "Stamp_Diruvo_Smile"}, {1203002, "Stamp_Diruvo_Smile"},
    {2103001, "Stamp_Rudizu_Beast"}, {2203001, "Stamp_Rudizu_Human"},
    {2103002, "Stamp_Rudizu_Smile"}, {2203002, "Stamp_Rudizu_Smile"},
    {3103001, "Stamp_Zaz_Beast"},    {3203001, "Stamp_Zaz_Human"},
    {3103002, "Stamp_Zaz_Smile"},    {3203002, "Stamp_Zaz_Smile"},
};

// A canvas of the portrait reference, laid out to the screen's height.
GameObject& PortraitCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& root = scene.CreateRoot(name);
    auto& canvas = root.AddComponent<engine::ui::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = root.AddComponent<engine::ui::CanvasScaler>();
    // The long side goes first here, 1334 by 750, and is paired with the portrait orientation on
    // the next line; treat the two calls as one setting.
    scaler.SetReferenceResolution({PhotoSize.y, PhotoSize.x});
    scaler.SetOrientation(engine::ui::CanvasScaler::Orientation::Portrait);
    // A match of 1 takes the scale from the height alone. On a 720 by 1280 screen it is 1280 /
    // 1334, about 0.96, so the 750-unit frame comes out about 720 pixels wide and fills the
    // screen.
    scaler.SetMatchWidthOrHeight(1.0f);
    return root;
}

// The portrait frame in the middle of a canvas.
GameObject& Frame(GameObject& canvas, const std::string& name) {
    GameObject& frame = canvas.CreateChild(name);
    frame.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, PhotoSize);
    return frame;
}

// Makes a centred, photo-sized raw image that lets touches through. A caller that needs touches
// switches the raycast target back on, as the camera picture and the preview do.
engine::ui::RawImage& Raw(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, PhotoSize);
    auto& raw = object.AddComponent<engine::ui::RawImage>();
    raw.SetRaycastTarget(false);
    return raw;
}

engine::ui::Button& GlassButton(GameObject& parent, const std::string& name, const char* key,
                                const char* japanese, Vector2 position, Vector2 size) {
    engine::ui::Button& button =
        TextButton(parent, name, key, japanese, position, size, Glass, Color::White(), 30.0f);
    return button;
}

// What the builders pass to each other. Every pointer is borrowed, and the two picture sets are
// locals of BuildPhotoShootScene, so nothing that runs after the build may hold on to a Parts. The
// overlay stays null until BuildPhotoCanvas has made it.
struct Parts {
    HubPictures* pictures = nullptr;
    HubPictures* hubPictures = nullptr;
    Image* luminanceOverlay = nullptr;
    UIPlaceUiPhoto* place = nullptr;
    PhotoShoot* shoot = nullptr;
    PhotoShootController* controller = nullptr;
};

// Creates the layers of the photo from back to front: black, camera, gallery, character, edit
// frame, logo, brightness. Later children are drawn over earlier ones, so moving a block here
// changes what covers what in the picture. Needs place and shoot to be set in parts.
void BuildPhotoCanvas(engine::Scene& scene, const PhotoShootServices& services, Parts& parts) {
    GameObject& root = PortraitCanvas(scene, "PhotoCanvas", 0);
    FillPanel(root, "Backdrop", Color::FromHex(0x140f1cff));
    GameObject& area = Frame(root, "PhotoArea");
    // Cuts every layer off at the photo's edge, so a character moved or enlarged past it does not
    // spill onto the backdrop.
    area.AddComponent<engine::ui::RectMask>();
    FillPanel(area, "Black", Color::Black());
    UIPlaceUiPhoto& place = *parts.place;
    place.canvasPhoto = root.GetComponent<engine::ui::Canvas>();
    place.photoArea = &area;

    engine::ui::RawImage& camera = Raw(area, "ARBackground");
    // Raw switches touches off; the trigger and the touch control added next need them on this
    // image.
    camera.SetRaycastTarget(true);
    camera.gameObject().AddComponent<engine::ui::EventTrigger>();
    camera.gameObject().AddComponent<ARImageTouchControl>();
    place.arBackground = &camera;
    auto& webCam = root.AddComponent<WebCamController>();
    webCam.m_target = &camera;
    webCam.m_cameras = services.cameras;
    webCam.m_renderer = services.pictures;
    webCam.m_matchWidth = false;
    parts.shoot->m_webCamController = &webCam;

    // Shares the camera's place one layer higher and starts hidden, so the camera shows until a
    // gallery picture is chosen.
    engine::ui::RawImage& gallery = Raw(area, "CameraRollBackground");
    gallery.gameObject().SetActive(false);
    place.cameraRollBackground = &gallery;

    // At the starting scale the 800 by 1200 rectangle covers 576 by 864 units, which fits inside
    // the 750 by 1334 photo.
    GameObject& chara = area.CreateChild("Chara");
    chara.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -150.0f}, {800.0f, 1200.0f});
    // The pictures are drawn larger than the photo; this is their starting size.
    chara.transform().SetLocalScale({0.72f, 0.72f, 1.0f});
    auto& charaImage = chara.AddComponent<Image>();
    // An Image with no sprite is drawn as a plain box, so this one stays off until a character
    // picture has arrived.
    charaImage.SetEnabled(false);
    chara.AddComponent<ImageTouchControl>();
    place.charaImage = &charaImage;

    // Has the same centre and unscaled size as the character's rectangle, and lies over it as a
    // faint white sheet: alpha 0x26 is about 15%.
    Image& frame = Panel(area, "EditFrame", {0.0f, -150.0f}, {800.0f, 1200.0f},
                         Color::FromHex(0xffffff26), 24.0f);
    frame.gameObject().SetActive(false);
    place.frameImage = &frame;

    // Part of the photo, so it is saved with it. Its right edge is at 220 + 130 = 350, 25 units
    // inside the photo's edge at 375.
    Image& logo = Picture(area, "Logo", {220.0f, -420.0f}, {260.0f, 87.0f},
                          parts.pictures->Get("Photo_Logo.png"), Color::Clear());
    place.logoImage = &logo;

    // The brightness overlay is part of the photo; its slider is on the interface.
    parts.luminanceOverlay = &FillPanel(area, "Luminance", Color::Clear());
    // The renderer reaches PhotoShoot here, while its picker, library and share services are set
    // in BuildPhotoShootScene.
    parts.shoot->m_renderer = services.pictures;
}

// Builds the vertical brightness slider at the right of the frame and joins it to the overlay in
// the photo. BuildPhotoCanvas must have run, or the target copied from parts would be null.
void BuildSlider(GameObject& frame, Parts& parts) {
    GameObject& holder = frame.CreateChild("LuminanceSlider");
    holder.transform().SetAnchoredRect({0.5f, 0.5f}, {325.0f, 120.0f}, {64.0f, 560.0f});
    // The visible track is only 10 units wide; this clear image gives the whole 64 by 560 holder a
    // surface to touch.
    auto& hit = holder.AddComponent<Image>();
    hit.SetColor(Color::Clear());
    Panel(holder, "Track", {0.0f, 0.0f}, {10.0f, 520.0f}, Color::FromHex(0xffffff70), 5.0f);
    Label(holder, "Bright", "", "☀", {0.0f, 300.0f}, {64.0f, 40.0f}, 30.0f, Color::White());
    GameObject& handleArea = holder.CreateChild("HandleArea");
    handleArea.transform().SetFill();
    Image& handle = Panel(handleArea, "Handle", {0.0f, 0.0f}, {52.0f, 52.0f}, Cream, 26.0f);
    auto& slider = holder.AddComponent<engine::ui::Slider>();
    slider.SetDirection(engine::ui::Slider::Direction::BottomToTop);
    slider.SetRange(0.0f, 1.0f);
    slider.SetHandleRect(&handle.transform());
    slider.SetTargetGraphic(&handle);
    // Set to the middle without notifying, and before the luminance component is attached, so
    // building the scene does not itself change the overlay.
    slider.SetValue(0.5f, engine::ui::Slider::Notify::Silent);
    auto& luminance = holder.AddComponent<SliderValueToLuminance>();
    luminance.m_slider = &slider;
    luminance.m_target = parts.luminanceOverlay;
    parts.place->luminanceSlider = &luminance;
}

// Makes one picker icon in a fixed layer order: white card, picture, then the lock sheet with
// padlock and caption. Both the picture and the lock start hidden; the CharaSelectItem gets
// pointers to them and to the button.
CharaSelectItem* MakeIcon(GameObject& parent, const engine::ui::Sprite& padlock) {
    // The name counts the children already there, so the first icon is "Icon1" and the second
    // "Icon2".
    GameObject& icon = parent.CreateChild("Icon" + std::to_string(parent.children().size() + 1));
    icon.transform().SetAnchoredRect({0.0f, 1.0f}, {0.0f, 0.0f},
                                     {CharaSelectWindow::IconSize, CharaSelectWindow::IconSize});
    auto& back = icon.AddComponent<Image>();
    back.SetColor(Color::White());
    back.SetCornerRadius(28.0f);
    auto& button = icon.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&back);
    Image& picture = Panel(icon, "Picture", {0.0f, 0.0f}, {176.0f, 176.0f}, Color::White());
    picture.SetPreserveAspect(true);
    // Off until a sprite is there; otherwise an icon without a picture would show a bare white
    // square.
    picture.SetEnabled(false);
    Image& lock =
        Panel(icon, "Lock", {0.0f, 0.0f}, {200.0f, 200.0f}, Color::FromHex(0x3a2450d0), 28.0f);
    Picture(lock.gameObject(), "Padlock", {0.0f, 18.0f}, {80.0f, 80.0f}, padlock, Color::Clear());
    Label(lock.gameObject(), "Caption", "Photo-Locked", "ひみつ", {0.0f, -58.0f}, {180.0f, 40.0f},
          28.0f, Color::White());
    lock.gameObject().SetActive(false);
    auto& item = icon.AddComponent<CharaSelectItem>();
    item.m_icon = &picture;
    item.m_lockIcon = &lock;
    item.m_button = &button;
    return &item;
}

// Builds the sliding panel, its flick area and the page dots, and leaves in the window the
// templates and the id table from which it makes the icons.
void BuildPicker(GameObject& frame, Parts& parts) {
    GameObject& windowObject = frame.CreateChild("CharaSelectWindow");
    windowObject.transform().SetFill();
    auto& window = windowObject.AddComponent<CharaSelectWindow>();
    window.m_controller = parts.controller;
    parts.place->charaSelectWindow = &window;

    GameObject& panel = windowObject.CreateChild("Panel");
    // Closed: just below the photo's lower edge.
    panel.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -PhotoSize.y / 2 - 300.0f},
                                      {PhotoSize.x, 600.0f});
    auto& panelBack = panel.AddComponent<Image>();
    panelBack.SetColor(Cream);
    panelBack.SetCornerRadius(40.0f);
    // The part the window slides. It starts at y = -667 - 300 = -967, and being 600 tall its top
    // edge lies exactly on the photo's lower edge at -667.
    window.m_moveRectTransform = &panel.transform();
    GameObject& offset = panel.CreateChild("Offset");
    offset.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -160.0f}, {0.0f, 0.0f});
    // A line along the top edge of the panel: 296 + 4 = 300, half of the panel's height.
    Image& side =
        Panel(panel, "SideFrame", {0.0f, 296.0f}, {PhotoSize.x - 80.0f, 8.0f}, Rose, 4.0f);
    side.transform().SetLocalScale({1.5f, 1.0f, 1.0f});
    window.m_sideFrameImage = &side;
    Label(panel, "Title", "Photo-PickerTitle", "いっしょに写るすがたを選ぶ", {-60.0f, 240.0f},
          {560.0f, 56.0f}, 32.0f, Ink);
    window.m_closeButton =
        &TextButton(panel, "CloseButton", "Photo-PickerClose", "とじる", {290.0f, 240.0f},
                    {130.0f, 64.0f}, Ink, Color::White(), 28.0f);

    // The icons: two rows of five a page, at 0.7 of their size so a page fits the photo's width.
    GameObject& area = panel.CreateChild("FlickArea");
    // Scaled by 0.7 the area is 714 by 308 units, within the 750 of the photo. Sizes and positions
    // below it are in the unscaled units.
    area.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -10.0f}, {1020.0f, 440.0f});
    area.transform().SetLocalScale({0.7f, 0.7f, 1.0f});
    auto& areaHit = area.AddComponent<Image>();
    // Invisible, but gives the gaps between icons something to hit, so a flick can start there
    // too.
    areaHit.SetColor(Color::Clear());
    area.AddComponent<engine::ui::RectMask>();
    auto& flick = area.AddComponent<FlickRect>();
    GameObject& content = area.CreateChild("Content");
    // Anchor and pivot both sit at the top left, so the content grows to the right as columns are
    // added and the first page stays at x = 0.
    content.transform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    content.transform().SetPivot({0.0f, 1.0f});
    content.transform().SetAnchoredPosition({0.0f, 0.0f});
    content.transform().SetSizeDelta({1020.0f, 420.0f});
    auto& grid = content.AddComponent<engine::ui::GridLayoutGroup>();
    grid.SetCellSize({CharaSelectWindow::IconSize, CharaSelectWindow::IconSize});
    grid.SetSpacing({CharaSelectWindow::IconSpace, 16.0f});
    // With two fixed rows and a vertical start axis, icons fill a column from top to bottom before
    // the next one begins. Twelve icons take six columns: five on the first page, one on the
    // second.
    grid.SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedRowCount, 2);
    grid.SetStartAxis(engine::ui::GridLayoutGroup::Axis::Vertical);
    grid.SetPadding({4.0f, 0.0f, 10.0f, 0.0f});
    // The width set above is only a start, one page of 1020; from here on it follows the number of
    // columns.
    grid.SetContentFit(engine::ui::GridLayoutGroup::ContentFit::Width);
    flick.m_content = &content.transform();
    window.m_flickRect = &flick;
    // Repeats the 4 units of left padding given to the grid; change both together, or the window
    // will reckon with a different start than the icons have.
    window.m_contentPaddingLeft = 4.0f;
    // FlickRect only reports drags; the window decides what they do. The handlers hold the window
    // by reference, and the flick area lies below the window's own object.
    flick.onBeginDrag.Add(
        [&window](engine::ui::PointerEventData& data) { window.OnBeginDrag(data); });
    flick.onDrag.Add([&window](engine::ui::PointerEventData& data) { window.OnDrag(data); });
    flick.onEndDrag.Add([&window](engine::ui::PointerEventData& data) { window.OnEndDrag(data); });

    GameObject& dots = panel.CreateChild("Dots");
    dots.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -250.0f}, {300.0f, 30.0f});
    auto& dotGrid = dots.AddComponent<engine::ui::GridLayoutGroup>();
    dotGrid.SetCellSize({22.0f, 22.0f});
    dotGrid.SetSpacing({18.0f, 0.0f});
    dotGrid.SetChildAlignment(engine::Anchor::MiddleCenter);
    window.m_pageDotParent = &dots;
    // Captures nothing, so it can run long after this function has returned. The dot gets its size
    // from the grid, not here.
    window.m_pageDotTemplate = [](GameObject& parent) -> ListDot* {
        GameObject& dot = parent.CreateChild("Dot");
        auto& image = dot.AddComponent<Image>();
        // Half of the grid's 22-unit cell, which rounds the square into a circle.
        image.SetCornerRadius(11.0f);
        image.SetRaycastTarget(false);
        auto& listDot = dot.AddComponent<ListDot>();
        listDot.m_image = &image;
        listDot.m_onColor = Rose;
        listDot.m_offColor = Color::FromHex(0x3a245040);
        return &listDot;
    };
    // Icons are made when the photo mode sets itself up, after this builder's pictures are gone.
    const engine::ui::Sprite padlock = parts.pictures->Get("Photo_Lock.png");
    window.m_charaIconTemplate = [padlock](GameObject& parent) {
        return MakeIcon(parent, padlock);
    };
    // Ids are unique but stamps are not: 1103002 and 1203002 both use "Stamp_Diruvo_Smile", so an
    // entry has to be looked up by id. The list keeps the table's order.
    for (const auto& [id, icon] : PickerIcons) window.m_spriteDic.emplace_back(id, icon);
}

// Builds the upper canvas, sorted at 1 over the photo's 0. Nothing here is under PhotoArea, so
// these widgets are kept apart from the layers of the photo. Creation order is again drawing
// order.
void BuildInterface(engine::Scene& scene, Parts& parts) {
    GameObject& root = PortraitCanvas(scene, "UICanvas", 1);
    GameObject& frame = Frame(root, "Frame");
    UIPlaceUiPhoto& place = *parts.place;
    place.uiCanvas = &root;

    engine::ui::RawImage& preview = Raw(frame, "PreviewImage");
    // Replaces the fixed rectangle from Raw with one that follows the frame.
    preview.transform().SetFill();
    // Over the character, so the picture under the preview cannot be moved.
    preview.SetRaycastTarget(true);
    preview.gameObject().SetActive(false);
    place.previewImage = &preview;

    // Over the preview (the shutter's flash) and the camera picture (the camera change).
    Image& fade = FillPanel(frame, "FadeMask", Color::Clear());
    parts.shoot->m_fadeMask = &fade;

    engine::ui::Text& hint = Label(frame, "NoCameraHint", "Photo-NoCamera",
                                   "カメラが見つかりません。\nギャラリーから写真を選んでください。",
                                   {0.0f, 330.0f}, {640.0f, 120.0f}, 30.0f, Color::White());
    // Starts hidden, and PhotoShoot gets the object itself so that it can switch the whole hint on
    // when there is no camera.
    hint.gameObject().SetActive(false);
    parts.shoot->m_noCameraHint = &hint.gameObject();

    place.backButton = &GlassButton(frame, "BackButton", "Photo-Back", "もどる", {-265.0f, 605.0f},
                                    {180.0f, 80.0f});
    place.cameraChangeButton = &GlassButton(frame, "CameraChangeButton", "Photo-ChangeCamera",
                                            "カメラ切替", {245.0f, 605.0f}, {220.0f, 80.0f});
    place.cameraRollButton = &GlassButton(frame, "CameraRollButton", "Photo-CameraRoll",
                                          "ギャラリー", {-255.0f, -565.0f}, {200.0f, 90.0f});
    place.charaSelectButton = &GlassButton(frame, "CharaSelectButton", "Photo-CharaSelect",
                                           "キャラクター", {255.0f, -565.0f}, {200.0f, 90.0f});
    // A radius of 85 is half of the 170-unit side, so the shutter is round.
    Image& shutter = Picture(frame, "CameraButton", {0.0f, -565.0f}, {170.0f, 170.0f},
                             parts.pictures->Get("Photo_Shutter.png"), Cream, 85.0f);
    // The button is pressed through this image, so the image must take touches.
    shutter.SetRaycastTarget(true);
    place.cameraButton = &shutter.gameObject().AddComponent<engine::ui::Button>();
    place.cameraButton->SetTargetGraphic(&shutter);
    place.saveButton = &TextButton(frame, "SaveButton", "Photo-Save", "保存", {-240.0f, -565.0f},
                                   {210.0f, 96.0f}, Rose, Color::White(), 34.0f);
    place.shareButton = &TextButton(frame, "ShareButton", "Photo-Share", "シェア", {0.0f, -565.0f},
                                    {210.0f, 96.0f}, Rose, Color::White(), 34.0f);
    place.reshootButton = &GlassButton(frame, "ReshootButton", "Photo-Reshoot", "撮り直す",
                                       {240.0f, -565.0f}, {210.0f, 96.0f});
    // Save, share and reshoot occupy the same bottom row, y = -565, as the gallery, shutter and
    // character buttons; share sits right on the shutter. Only one set may be shown at a time, and
    // the scene starts with the shooting set.
    for (engine::ui::Button* button : {place.saveButton, place.shareButton, place.reshootButton}) {
        button->gameObject().SetActive(false);
    }
    BuildSlider(frame, parts);
    // Comes last in the frame, so the panel slides over the buttons and the slider.
    BuildPicker(frame, parts);

    // Hangs from the canvas root and not from the frame, so it covers the full canvas and lies
    // over the picker as well.
    GameObject& taps = root.CreateChild("TapEffect");
    taps.transform().SetFill();
    auto& effect = taps.AddComponent<TapEffect>();
    const engine::ui::Sprite sparkle = parts.hubPictures->Get("Sparkle.png");
    // Taps happen after hubPictures is gone, so the sprite is captured by value.
    effect.m_template = [sparkle](GameObject& parent) -> GameObject& {
        SparkleLook look;
        // A small, short burst: at a speed of 120 for 0.25 seconds a spark travels about 30 units.
        look.count = 8;
        look.speed = 120.0f;
        look.size = 22.0f;
        look.life = 0.25f;
        return Sparkle(parent, "Tap", sparkle, look).gameObject();
    };
}

}  // namespace

void BuildPhotoShootScene(engine::Scene& scene, const PhotoShootServices& services) {
    // Both live only until this function returns; templates must copy the sprites they need.
    HubPictures pictures(services.pictures, "pictures/Photo/");
    HubPictures hubPictures(services.pictures);
    GameObject& control = scene.CreateRoot("PhotoShootController");
    auto& controller = control.AddComponent<PhotoShootController>();
    auto& shoot = control.AddComponent<PhotoShoot>();
    auto& place = control.AddComponent<UIPlaceUiPhoto>();
    auto& chara = control.AddComponent<PhotoCharaController>();
    // The components know each other through raw pointers in both directions. They share one
    // object, so they come and go together.
    controller.m_photoShoot = &shoot;
    shoot.m_mainController = &controller;
    shoot.m_charaController = &chara;
    shoot.m_uiPlace = &place;
    // Passed on as they are, null included; PhotoShoot has to cope with a device service that is
    // absent.
    shoot.m_imagePicker = services.imagePicker;
    shoot.m_photos = services.photos;
    shoot.m_share = services.share;
    shoot.m_isComposeAfterShooting = false;
    chara.m_photoShoot = &shoot;
    chara.m_uiPlace = &place;

    // Filled in completely, except for the overlay, before a builder runs: the builders use these
    // pointers without checking them.
    Parts parts;
    parts.pictures = &pictures;
    parts.hubPictures = &hubPictures;
    parts.place = &place;
    parts.shoot = &shoot;
    parts.controller = &controller;
    BuildPhotoCanvas(scene, services, parts);
    BuildInterface(scene, parts);
}

}  // namespace game
