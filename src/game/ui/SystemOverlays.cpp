/*
 * Assembles the system-wide overlays under one canvas: dialogs, portrait dialogs, busy indicator
 * and touch block. One DialogLayout feeds the dialogs and the indicator, and is either loaded here
 * or passed in by the caller. Dialog kinds and the busy overlay are handed to their managers as
 * templates, while the web page frame is built straight away. The returned pointers belong to
 * objects in the canvas's tree, so they are valid only as long as those objects.
 */
#include "game/ui/SystemOverlays.h"

#include <cmath>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/system/BlockRaycastMask.h"
#include "game/system/Indicator.h"
#include "game/system/IndicatorIcon.h"
#include "game/ui/DamagedSaveNotice.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/DialogPortrait.h"
#include "game/ui/DialogTemplates.h"
#include "game/ui/DialogWebView.h"
#include "game/ui/KeepUpright.h"
#include "game/ui/NetworkDialogs.h"

namespace game {
namespace {

using engine::GameObject;

// A full-screen child with its own canvas, so its sorting holds whatever the scenes use.
GameObject& AddOverlayCanvas(GameObject& parent, std::string name, int sortingOrder) {
    GameObject& object = parent.CreateChild(std::move(name));
    object.transform().SetFill();
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    // Without the override the sorting order below would not lift this nested canvas out of its
    // parent's order.
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(sortingOrder);
    // Used only when the system canvas has no canvas of its own.
    object.AddComponent<engine::ui::CanvasScaler>();
    return object;
}

// Never answers null: a layout that fails to load is replaced by the fallback, so callers can
// dereference the result.
std::shared_ptr<const DialogLayout> LoadLayout() {
    auto layout = DialogLayout::Load(DialogLayoutFile);
    if (layout) return std::make_shared<const DialogLayout>(std::move(*layout));
    base::Log::Error("SystemOverlays : " + layout.error().message +
                     "; the dialogs use the built-in layout");
    return std::make_shared<const DialogLayout>(DialogLayout::Fallback());
}

}  // namespace

GameObject& BuildIndicatorOverlay(const DialogLayout& layout, GameObject& parent) {
    const DialogLayout::Indicator& style = layout.indicator;
    GameObject& overlay = parent.CreateChild("Overlay");
    overlay.SetActive(false);
    overlay.transform().SetFill();
    // The overlay catches touches even when its dim is clear, so nothing reacts while the game
    // waits. A clear dim costs nothing to draw.
    overlay.AddComponent<engine::ui::Image>().SetColor(style.dim);

    GameObject& plate = overlay.CreateChild("Plate");
    DialogTemplates::Place(plate, {0, 0, style.plateSize, style.plateSize});
    auto& plateImage = plate.AddComponent<engine::ui::Image>();
    plateImage.SetColor(style.plate);
    plateImage.SetCornerRadius(style.plateRadius);
    // The plate, icon and dots leave touches to the full-screen image behind them.
    plateImage.SetRaycastTarget(false);

    GameObject& icon = plate.CreateChild("Icon");
    // The ring's diameter plus half a dot at either end, so the box holds the dots whole: radius
    // 40 and dot size 10 give 90.
    const float span = 2 * style.ringRadius + style.dotSize;
    DialogTemplates::Place(icon, {0, 0, span, span});
    auto& iconImage = icon.AddComponent<engine::ui::Image>();
    // Draws nothing itself; the image is there for the spinner, which is given it below.
    iconImage.SetColor(engine::Color::Clear());
    iconImage.SetRaycastTarget(false);
    // Dots fade behind the leading one, which the clockwise turn carries forward.
    for (int i = 0; i < style.dots; ++i) {
        // Dot 0 sits at the top and the rest follow counterclockwise: with 8 dots, dot 2 is at 180
        // degrees, on the left. That places them behind dot 0 in a clockwise turn.
        const float angle = 90.0f + 360.0f * static_cast<float>(i) / style.dots;
        const float radians = angle * 3.14159265f / 180.0f;
        // Runs from 0 at the leading dot to just under 1 at the last. With 8 dots the last has
        // 0.875, so it gets 0.65 of the full size and about 0.26 of the full alpha.
        const float fraction = static_cast<float>(i) / style.dots;
        const float size = style.dotSize * (0.6f + 0.4f * (1.0f - fraction));
        GameObject& dot = icon.CreateChild("Dot" + std::to_string(i));
        DialogTemplates::Place(dot, {style.ringRadius * std::cos(radians),
                                     style.ringRadius * std::sin(radians), size, size});
        auto& dotImage = dot.AddComponent<engine::ui::Image>();
        dotImage.SetColor(style.dot.WithAlpha(style.dot.a * (1.0f - 0.85f * fraction)));
        // Half the size as radius makes the square image a circle.
        dotImage.SetCornerRadius(size / 2);
        dotImage.SetRaycastTarget(false);
        // The dot's parent is the icon that turns, so this cancels exactly the spinner's rotation.
        dot.AddComponent<KeepUpright>();
    }
    auto& spinner = icon.AddComponent<IndicatorIcon>();
    spinner.m_imageIcon = &iconImage;
    spinner.m_rotSpeed = style.rotSpeed;
    // The ring moves on by one dot at a time: a waiting screen is drawn only at each step.
    spinner.m_stepDegrees = 360.0f / static_cast<float>(style.dots);
    return overlay;
}

SystemOverlays BuildSystemOverlays(GameObject& systemCanvas) {
    return BuildSystemOverlays(systemCanvas, LoadLayout());
}

SystemOverlays BuildSystemOverlays(GameObject& systemCanvas,
                                   std::shared_ptr<const DialogLayout> layout) {
    SystemOverlays made;

    GameObject& dialogObject = AddOverlayCanvas(systemCanvas, "Dialog", DialogSortingOrder);
    made.dialog = &dialogObject.AddComponent<Dialog>();
    dialogObject.AddComponent<NetworkDialogs>();
    dialogObject.AddComponent<DamagedSaveNotice>();
    for (const char* kind : {"Ok", "OkCancel", "NameChange", "UseOk", "UseTimeOk"}) {
        made.dialog->m_templates.push_back(DialogTemplates::Make(layout, kind));
    }
    // The cast leaves null if the built dialog is not a DialogWebView, so dialogWebView can be
    // null.
    made.dialogWebView =
        dynamic_cast<DialogWebView*>(DialogTemplates::Build(*layout, "WebView", dialogObject));

    // Shares the sorting order of "Dialog", so both kinds of dialog stand above the indicator and
    // below the touch block.
    GameObject& portraitObject =
        AddOverlayCanvas(systemCanvas, "DialogPortrait", DialogSortingOrder);
    made.dialogPortrait = &portraitObject.AddComponent<DialogPortrait>();
    for (const char* kind : {"PortraitOk", "PortraitOkCancel"}) {
        made.dialogPortrait->m_templates.push_back(DialogTemplates::Make(layout, kind));
    }

    GameObject& indicatorObject =
        AddOverlayCanvas(systemCanvas, "Indicator", IndicatorSortingOrder);
    made.indicator = &indicatorObject.AddComponent<Indicator>();
    // The template holds its own share of the layout, which keeps it alive after this function
    // returns and for as long as the indicator may call it.
    made.indicator->m_template = [layout](GameObject& parent) -> GameObject& {
        return BuildIndicatorOverlay(*layout, parent);
    };

    GameObject& blockObject =
        AddOverlayCanvas(systemCanvas, "BlockRaycastMask", BlockRaycastMaskSortingOrder);
    auto& blockImage = blockObject.AddComponent<engine::ui::Image>();
    blockImage.SetColor(engine::Color::Clear());
    // Clear and no raycast target, so the full-screen image starts out unseen and lets touches
    // through. BlockRaycastMask is given this same image as m_image.
    blockImage.SetRaycastTarget(false);
    made.blockRaycastMask = &blockObject.AddComponent<BlockRaycastMask>();
    made.blockRaycastMask->m_image = &blockImage;
    return made;
}

}  // namespace game
