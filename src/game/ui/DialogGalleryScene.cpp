/*
 * Builds the gallery scene in code: a canvas with a background, a title and a grid of buttons, a
 * controller, and a second canvas for the scene-local dialogs. A table of entries drives the grid,
 * and each button hands its entry's kind to the controller's Show. The controller is created
 * before the buttons because their click handlers refer to it, and it receives the dialog canvas
 * at the end.
 */
#include "game/ui/DialogGalleryScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/DialogGalleryController.h"
#include "game/ui/SystemOverlays.h"

namespace game {
namespace {

// The kind is used twice, as the button's object name and as the argument of Show, so it must
// match a branch there exactly. The label is only what the player sees.
struct Entry {
    const char* kind;
    const char* label;
};

// The order sets the place in the grid, filled row by row with three to a row.
constexpr Entry Entries[] = {
    {"Ok", "OK"},
    {"OkCancel", "OK / キャンセル"},
    {"NameChange", "名前の変更"},
    {"UseOk", "アイテム使用"},
    {"UseTimeOk", "時間短縮"},
    {"InputName", "名前の登録"},
    {"TermOfService", "利用規約"},
    {"WebView", "Webページ"},
    {"DataTransfer", "データ引き継ぎ"},
    {"PortraitOkCancel", "縦画面 OK / キャンセル"},
    {"Indicator", "通信中表示"},
};

engine::ui::Text& AddLabel(engine::GameObject& object, const char* text, float size,
                           engine::Color color) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::ui::Text::Alignment::MiddleCenter);
    return label;
}

}  // namespace

void BuildDialogGalleryScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>();
    engine::GameObject& background = canvas.CreateChild("Background");
    background.transform().SetFill();
    background.AddComponent<engine::ui::Image>().SetColor(engine::Color::FromHex(0xefe4ecff));

    engine::GameObject& title = canvas.CreateChild("Title");
    title.transform().SetAnchoredRect({0.5f, 1.0f}, {0, -110}, {1600, 90});
    AddLabel(title, "ダイアログ一覧", 60, engine::Color::FromHex(0x5b3256ff));

    engine::GameObject& buttons = canvas.CreateChild("Buttons");
    buttons.transform().SetFill();
    auto& controller =
        scene.CreateRoot("DialogGalleryController").AddComponent<DialogGalleryController>();
    int index = 0;
    for (const Entry& entry : Entries) {
        // The columns lie at x -560, 0 and 560, and each row is 180 lower than the one before.
        // Index 4 gives column 1 and row 1, so x is 0 and y is 260 - 180 = 80.
        const float x = -560.0f + static_cast<float>(index % 3) * 560.0f;
        const float y = 260.0f - static_cast<float>(index / 3) * 180.0f;
        engine::GameObject& object = buttons.CreateChild(entry.kind);
        object.transform().SetAnchoredRect({0.5f, 0.5f}, {x, y}, {500, 130});
        auto& image = object.AddComponent<engine::ui::Image>();
        image.SetColor(engine::Color::FromHex(0xfffbf7ff));
        image.SetCornerRadius(28);
        auto& button = object.AddComponent<engine::ui::Button>();
        const std::string kind = entry.kind;
        // The kind is copied into the handler, while the controller is held by reference and so
        // has to outlive the button's clicks; both live in this scene.
        button.onClick.Add([&controller, kind] { controller.Show(kind); });
        engine::GameObject& label = object.CreateChild("Label");
        label.transform().SetFill();
        AddLabel(label, entry.label, 40, engine::Color::FromHex(0x8c4f6eff));
        ++index;
    }

    // The scene-local dialogs open above the gallery, as in the scenes that own them.
    engine::GameObject& dialogCanvas = scene.CreateRoot("DialogCanvas");
    auto& overlay = dialogCanvas.AddComponent<engine::ui::Canvas>();
    overlay.SetSortingOrder(DialogSortingOrder);
    dialogCanvas.AddComponent<engine::ui::CanvasScaler>();
    // Until this is set, the controller's Local returns null and no scene-local dialog can open.
    controller.m_dialogCanvas = &dialogCanvas;
}

}  // namespace game
