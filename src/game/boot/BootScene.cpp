/*
 * Builds the boot scene's object tree in code and wires it to BootController. BuildBootScene first
 * loads the title and logo pictures, then lays out the canvas, adds a second canvas for the local
 * dialogs, and finally puts the controllers on one root object. The small Add and Build helpers
 * create the objects and return references or pointers, which the last part stores in the
 * controllers' public fields. After that, control runs through four events: BootController calls
 * them to start the logos, reveal the title, and open the terms and name dialogs. Missing pictures
 * or a missing dialog layout lead to a plainer scene instead of stopping the build.
 */
#include "game/boot/BootScene.h"

#include <filesystem>
#include <memory>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "base/Log.h"
#include "engine/assets/FileBytes.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/BootController.h"
#include "game/boot/DataTransferController.h"
#include "game/boot/LogoImages.h"
#include "game/boot/PlayerNameController.h"
#include "game/boot/RegistNameView.h"
#include "game/boot/TermOfServiceController.h"
#include "game/download/AssetBundleDownloadScene.h"
#include "game/download/DownloadProgressController.h"
#include "game/ui/DialogDataTransfer.h"
#include "game/ui/DialogInputName.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/DialogTemplates.h"
#include "game/ui/DialogTermOfService.h"
#include "game/ui/SystemOverlays.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Text;

// Creates a child with a text. It is no raycast target, so a label lying on a button leaves the
// click to the button.
Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float size,
               Color color, Text::Alignment alignment) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

// Decoration only: like the labels, a panel takes no pointer input.
engine::ui::Image& AddPanel(engine::GameObject& parent, std::string name, Vector2 anchor,
                            Vector2 position, Vector2 size, Color color, float radius) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.transform().SetAnchoredRect(anchor, position, size);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

// Pictures shipped in the read-only data folder as sprites, in the order of the paths, decoded
// side by side; nothing (and a warning) for one that can't be made.
std::vector<std::optional<engine::ui::Sprite>> LoadShippedPictures(
    engine::Renderer& renderer, const std::vector<const char*>& relativePaths) {
    // The result keeps one slot per path, so callers can rely on positions even when a picture
    // fails. Decoding works on a shorter list of the readable files, and readableIndex leads back
    // from that list to the slots. If the second of three files is missing, readableIndex is {0,
    // 2}, and the texture at k = 1 goes to sprites[2] while sprites[1] stays empty.
    const std::filesystem::path folder = engine::Application::streamingAssetsPath();
    // Owns the file contents that the spans in `readable` point into. It is sized up front and
    // must stay alive and unchanged until DecodeAll has returned.
    std::vector<engine::Bytes> files(relativePaths.size());
    std::vector<std::span<const std::byte>> readable;
    std::vector<size_t> readableIndex;
    for (size_t i = 0; i < relativePaths.size(); ++i) {
        auto bytes = engine::ReadFileBytes(folder / relativePaths[i]);
        if (!bytes) {
            base::Log::Warning("Boot: no picture " + std::string(relativePaths[i]) + ": " +
                               bytes.error().message);
            continue;
        }
        // The bytes move into `files` before the span is taken; a span over `bytes` would dangle
        // at the end of this pass of the loop.
        files[i] = std::move(bytes).value();
        readable.emplace_back(files[i]);
        readableIndex.push_back(i);
    }
    std::vector<std::optional<engine::ui::Sprite>> sprites(relativePaths.size());
    std::vector<base::Result<engine::Texture>> textures =
        engine::Texture::DecodeAll(renderer, readable);
    // Relies on DecodeAll giving its results in the order of `readable`, one for each entry.
    for (size_t k = 0; k < textures.size(); ++k) {
        const size_t i = readableIndex[k];
        if (!textures[k]) {
            base::Log::Warning("Boot: " + (folder / relativePaths[i]).string() +
                               " is not a picture");
            continue;
        }
        engine::ui::Sprite sprite;
        sprite.texture = std::make_shared<const engine::Texture>(std::move(textures[k]).value());
        sprites[i] = std::move(sprite);
    }
    return sprites;
}

// The stand-in title: a night sky over a warm horizon, a soft moon, the name.
void BuildDrawnTitle(engine::GameObject& canvas) {
    engine::GameObject& background = canvas.CreateChild("Background");
    background.transform().SetFill();
    background.AddComponent<engine::ui::Image>().SetColor(Color::FromHex(0x1f1a3aff));
    AddPanel(canvas, "Horizon", {0.5f, 0.0f}, {0.0f, 160.0f}, {2200.0f, 320.0f},
             Color::FromHex(0x4a2f5cff), 0.0f);
    // A corner radius of half the side turns the square into a disc: 280 for 560 here, 200 for 400
    // in the core. The core lies over the larger disc, so the centre looks brighter: with ordinary
    // blending, 0.12 and 0.22 together cover about 0.31.
    AddPanel(canvas, "Moon", {0.5f, 0.5f}, {0.0f, 170.0f}, {560.0f, 560.0f},
             Color::FromHex(0xf6e7c1ff).WithAlpha(0.12f), 280.0f);
    AddPanel(canvas, "MoonCore", {0.5f, 0.5f}, {0.0f, 170.0f}, {400.0f, 400.0f},
             Color::FromHex(0xf6e7c1ff).WithAlpha(0.22f), 200.0f);
    Text& title = AddLabel(canvas, "Title", "トビルネ", 150.0f, Color::FromHex(0xfff8ecff),
                           Text::Alignment::MiddleCenter);
    title.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 190.0f}, {1400.0f, 220.0f});
    Text& subtitle = AddLabel(canvas, "Subtitle", "Tobirune — 扉の向こうの獣たち", 44.0f,
                              Color::FromHex(0xd9c9f0ff), Text::Alignment::MiddleCenter);
    subtitle.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 40.0f}, {1400.0f, 70.0f});
}

// The image carries the button's shape and, unlike AddPanel's, is left as a raycast target. An
// empty label is fine for a button whose text is set later.
engine::ui::Button& AddButton(engine::GameObject& parent, std::string name, Vector2 anchor,
                              Vector2 position, Vector2 size, Color color, std::string label,
                              float fontSize, Color labelColor) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.transform().SetAnchors(anchor, anchor);
    // With the pivot equal to the anchor, the position is an inset from that same corner or edge:
    // anchor {0, 0} and position {40, 30} put the button's lower-left corner 40 right of and 30
    // above the canvas corner.
    object.transform().SetPivot(anchor);
    object.transform().SetAnchoredPosition(position);
    object.transform().SetSizeDelta(size);
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    // Half the height rounds the ends fully, so a button 120 high gets a radius of 60.
    image.SetCornerRadius(size.y / 2.0f);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    Text& text = AddLabel(object, "Label", std::move(label), fontSize, labelColor,
                          Text::Alignment::MiddleCenter);
    text.transform().SetFill();
    return button;
}

// The player's simple id in the top-left corner, for a registered player only.
engine::GameObject& BuildUserIdPanel(engine::GameObject& canvas, Text*& valueText) {
    engine::GameObject& panel = canvas.CreateChild("UserID");
    panel.transform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    panel.transform().SetPivot({0.0f, 1.0f});
    // Y grows upwards, so an inset from the top edge is negative.
    panel.transform().SetAnchoredPosition({36.0f, -30.0f});
    panel.transform().SetSizeDelta({560.0f, 72.0f});
    auto& plate = panel.AddComponent<engine::ui::Image>();
    plate.SetColor(Color::FromHex(0x140f2acc));
    plate.SetCornerRadius(36.0f);
    plate.SetRaycastTarget(false);
    Text& caption = AddLabel(panel, "Caption", "ID", 30.0f, Color::FromHex(0xf2c14eff),
                             Text::Alignment::MiddleLeft);
    caption.transform().SetAnchoredRect({0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 60.0f});
    // Handed back through the reference parameter, because BootController writes the id into it
    // once the title is shown.
    valueText = &AddLabel(panel, "Text", "", 32.0f, Color::FromHex(0xfff8ecff),
                          Text::Alignment::MiddleLeft);
    valueText->transform().SetAnchoredRect({0.0f, 0.5f}, {320.0f, 0.0f}, {440.0f, 60.0f});
    // Hidden until BootController::OnLogoEnd, which switches the panel on or off by whether the
    // device is registered.
    panel.SetActive(false);
    return panel;
}

// The maker logos over a white card that covers the title until they have gone.
LogoImages& BuildLogos(engine::GameObject& canvas,
                       std::vector<std::optional<engine::ui::Sprite>> sprites) {
    engine::GameObject& backdrop = canvas.CreateChild("Logo");
    backdrop.transform().SetFill();
    backdrop.AddComponent<engine::ui::Image>().SetColor(Color::White());
    engine::GameObject& logo = backdrop.CreateChild("LogoImage");
    logo.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
    auto& image = logo.AddComponent<engine::ui::Image>();
    image.SetRaycastTarget(false);
    // The image has no sprite yet; enabled, it would draw a plain rectangle on the card.
    image.SetEnabled(false);
    auto& logos = logo.AddComponent<LogoImages>();
    // Drops the empty slots, so m_sprites holds just the pictures that could be made, still in
    // order. It stays empty when the scene is built without a renderer.
    for (auto& sprite : sprites) {
        if (sprite) logos.m_sprites.push_back(std::move(*sprite));
    }
    return logos;
}

// The terms, name and transfer dialogs of the title, above the scene as the system's are.
struct LocalDialogs {
    // Non-owning pointers to components in the scene. One stays null if its template gives no
    // dialog or one of another type, so users have to check.
    DialogTermOfService* terms = nullptr;
    DialogInputName* names = nullptr;
    DialogDataTransfer* transfer = nullptr;
};

LocalDialogs BuildLocalDialogs(engine::Scene& scene) {
    engine::GameObject& dialogCanvas = scene.CreateRoot("DialogCanvas");
    dialogCanvas.AddComponent<engine::ui::Canvas>().SetSortingOrder(DialogSortingOrder);
    dialogCanvas.AddComponent<engine::ui::CanvasScaler>();
    auto layout = DialogLayout::Load(DialogLayoutFile);
    if (!layout) base::Log::Error("Boot : " + layout.error().message);
    // A layout file that can't be loaded is logged and replaced by the built-in fallback, so the
    // dialogs are still built. All three share the one layout.
    const DialogLayout shared = layout ? std::move(*layout) : DialogLayout::Fallback();
    LocalDialogs dialogs;
    dialogs.terms = dynamic_cast<DialogTermOfService*>(
        DialogTemplates::Build(shared, "TermOfService", dialogCanvas));
    dialogs.names =
        dynamic_cast<DialogInputName*>(DialogTemplates::Build(shared, "InputName", dialogCanvas));
    dialogs.transfer = dynamic_cast<DialogDataTransfer*>(
        DialogTemplates::Build(shared, "DataTransfer", dialogCanvas));
    return dialogs;
}

// Looks up a text by its place in the dialog template: "Title" becomes "Window/Frame/Panel/Title".
// A null dialog, a missing object or an object without a Text all give null, so the wiring below
// needs no checks of its own.
Text* FindText(DialogBase* dialog, const char* name) {
    if (!dialog) return nullptr;
    engine::GameObject* object =
        dialog->gameObject().Find(std::string("Window/Frame/Panel/") + name);
    return object ? object->GetComponent<Text>() : nullptr;
}

}  // namespace

// `pictures` may be null, for example in a run without rendering: no file is read then, the title
// is drawn from panels and there are no logo sprites.
void BuildBootScene(engine::Scene& scene, engine::Renderer* pictures) {
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>().SetMatchWidthOrHeight(0.5f);

    // The title and the logos, all decoded at once: the first logo waits for the slowest only.
    std::optional<engine::ui::Sprite> picture;
    std::vector<std::optional<engine::ui::Sprite>> logoSprites;
    if (pictures) {
        std::vector<const char*> paths{TitlePicturePath};
        paths.insert(paths.end(), std::begin(LogoPicturePaths), std::end(LogoPicturePaths));
        std::vector<std::optional<engine::ui::Sprite>> sprites =
            LoadShippedPictures(*pictures, paths);
        // The title's path went in first, so its slot is the front one even if loading it failed;
        // the remaining slots are the logos. The list always holds at least the title's slot,
        // which keeps front() and begin() + 1 valid.
        picture = std::move(sprites.front());
        logoSprites.assign(std::make_move_iterator(sprites.begin() + 1),
                           std::make_move_iterator(sprites.end()));
    }
    if (picture) {
        // The picture holds the name and the three characters; the button stands on the step
        // at its foot.
        engine::GameObject& background = canvas.CreateChild("TitlePicture");
        background.transform().SetFill();
        auto& image = background.AddComponent<engine::ui::Image>();
        // This moves the sprite out but leaves the optional engaged, so the test of `picture` for
        // the start position below still tells which title was built. Resetting it here would put
        // the button at the drawn title's height.
        image.SetSprite(std::move(*picture));
        image.SetRaycastTarget(false);
    } else {
        BuildDrawnTitle(canvas);
    }
    // Height above the bottom edge: 40 on the picture, 250 under the drawn title.
    const Vector2 startPosition = picture ? Vector2{0.0f, 40.0f} : Vector2{0.0f, 250.0f};
    const Color cream = Color::FromHex(0xfff8ecff);
    const Color plum = Color::FromHex(0x3a2450ff);

    auto& startButton =
        AddButton(canvas, "StartButton", {0.5f, 0.0f}, startPosition, {520.0f, 120.0f},
                  Color::FromHex(0xf2c14eff), "はじめる", 52.0f, plum);
    auto& transferButton = AddButton(canvas, "DataTransferButton", {0.0f, 0.0f}, {40.0f, 30.0f},
                                     {300.0f, 76.0f}, Color::FromHex(0x140f2acc), "", 30.0f, cream);
    // Starts at x = 360, as the transfer button spans 40 to 340; the gap is 20. Changing the width
    // of one means moving the other.
    auto& cacheButton = AddButton(canvas, "CacheClearButton", {0.0f, 0.0f}, {360.0f, 30.0f},
                                  {300.0f, 76.0f}, Color::FromHex(0x140f2acc), "", 30.0f, cream);
    Text* userIdText = nullptr;
    engine::GameObject& userId = BuildUserIdPanel(canvas, userIdText);

    // Left empty here; OnLogoEnd writes the app version into it. Anchor and pivot are both the
    // lower-right corner, so the negative x below moves it inwards.
    Text& version = AddLabel(canvas, "Version", "", 32.0f, Color::FromHex(0xbfb3d9ff),
                             Text::Alignment::LowerRight);
    version.transform().SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    version.transform().SetPivot({1.0f, 0.0f});
    version.transform().SetAnchoredPosition({-40.0f, 30.0f});
    version.transform().SetSizeDelta({400.0f, 50.0f});

    DownloadProgressView& progressView = BuildDownloadProgressPanel(canvas);
    // Added to the canvas after the title, buttons and progress panel, because later children are
    // drawn over earlier ones and the white card has to cover them all.
    LogoImages& logos = BuildLogos(canvas, std::move(logoSprites));
    const LocalDialogs dialogs = BuildLocalDialogs(scene);

    engine::GameObject& root = scene.CreateRoot("BootController");
    auto& progress = root.AddComponent<DownloadProgressController>();
    progress.m_progressUI = &progressView;
    // These two have to sit on the same object as BootController, which finds them with
    // GetComponent in OnSystemReady and not through a field set here.
    auto& heroine = root.AddComponent<HeroineNameController>();
    auto& user = root.AddComponent<UserNameController>();
    auto& controller = root.AddComponent<BootController>();
    controller.m_buttonStart = &startButton;
    controller.m_buttonDataTransfer = &transferButton;
    controller.m_buttonCacheClear = &cacheButton;
    controller.m_userID = &userId;
    controller.m_userIDText = userIdText;
    controller.m_versionText = &version;
    controller.m_downloadProgressController = &progress;
    controller.m_titleBgm = "Title";
    // BootController::PickTitleVoice draws one of these with equal chance; a draw of 0.5 picks the
    // second. Entries can be added or removed without touching that code.
    controller.m_titleVoiceList = {"Sound/Voice/Title_Diruvo", "Sound/Voice/Title_Rudizu",
                                   "Sound/Voice/Title_Zaz"};
    logos.m_controller = &controller;

    auto& terms = root.AddComponent<TermOfServiceController>();
    terms.m_controller = &controller;
    terms.m_dialog = dialogs.terms;
    auto& names = root.AddComponent<RegistNameView>();
    names.m_bootController = &controller;
    names.m_heroineController = &heroine;
    names.m_userController = &user;
    names.m_dialog = dialogs.names;
    // The texts of the name dialog are found by object name, so renaming one in the dialog
    // template leaves its field null here without an error.
    names.m_dialogTitle = FindText(dialogs.names, "Title");
    names.m_heroineNameCaption = FindText(dialogs.names, "HeroineCaption");
    names.m_heroineNameCaptionSupplement = FindText(dialogs.names, "HeroineCaptionSupplement");
    names.m_heroineNameExplain = FindText(dialogs.names, "HeroineExplain");
    names.m_userNameCaption = FindText(dialogs.names, "UserCaption");
    names.m_userNameCaptionSupplement = FindText(dialogs.names, "UserCaptionSupplement");
    names.m_userNameExplain = FindText(dialogs.names, "UserExplain");
    auto& transfer = root.AddComponent<DataTransferController>();
    transfer.m_controller = &controller;
    transfer.m_dialog = dialogs.transfer;

    // The logo component sits on "LogoImage"; its parent is the full-screen white card. Switching
    // off the parent removes the card and the pictures together.
    engine::GameObject* backdrop = logos.gameObject().parent();
    // The events outlive this function. Capturing `logos`, `controller`, `terms` and `names` by
    // reference works because they are references to components, which live as long as the scene's
    // objects do. `backdrop` is a local pointer and is therefore captured by value; taken by
    // reference, it would dangle.
    controller.m_eventLogo = [&logos] { logos.SetEnabled(true); };
    // Called from BootController::OnLogoEnd, before it asks for the fade-in, so the card is
    // already gone when the title fades in.
    controller.m_eventTitle = [backdrop, &controller] {
        backdrop->SetActive(false);
        controller.PlayTitleBgm();
    };
    controller.m_eventTermOfService = [&terms] { terms.OpenDialog(); };
    controller.m_eventInputName = [&names] { names.DialogOpen(); };
}

}  // namespace game
