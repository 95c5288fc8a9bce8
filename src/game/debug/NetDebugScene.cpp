/*
 * Builds the debug screen in code: a canvas with a background, a title, a growing log and a status
 * line, then a separate root object for the controller. The controller is created last because it
 * is handed pointers to the log and status texts, through which it reports its progress.
 */
#include "game/debug/NetDebugScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/debug/NetDebugController.h"

namespace game {
namespace {

// Returns the component rather than the object, so that callers can go on to set text and layout.
// The labels are for display only and take no part in raycasts.
engine::ui::Text& AddText(engine::GameObject& parent, std::string name, float size,
                          engine::Color color) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace

void BuildNetDebugScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>();

    engine::GameObject& background = canvas.CreateChild("Background");
    background.transform().SetFill();
    background.AddComponent<engine::ui::Image>().SetColor(engine::Color::FromHex(0x20243aff));

    auto& title = AddText(canvas, "Title", 56, engine::Color::FromHex(0xf6e7c1ff));
    title.SetText("サーバー通信の確認");
    title.transform().SetAnchors({0, 1}, {1, 1});
    title.transform().SetPivot({0.5f, 1});
    // The anchors span the parent's full width, so the width here is relative: -160 leaves 80
    // units on each side, while 90 is the height itself.
    title.transform().SetSizeDelta({-160, 90});
    title.transform().SetAnchoredPosition({0, -60});

    auto& log = AddText(canvas, "Log", 34, engine::Color::FromHex(0xe8e4f4ff));
    log.transform().SetFill();
    log.transform().SetSizeDelta({-160, -300});
    log.transform().SetAnchoredPosition({0, -40});

    auto& status = AddText(canvas, "Status", 40, engine::Color::FromHex(0xf2c14eff));
    // Shown until the controller writes "done" or a failure over it.
    status.SetText("running");
    status.SetAlignment(engine::ui::Text::Alignment::LowerRight);
    status.transform().SetAnchoredRect({1, 0}, {-80, 50}, {900, 60});
    status.transform().SetPivot({1, 0});

    auto& controller = scene.CreateRoot("NetDebugController").AddComponent<NetDebugController>();
    controller.m_log = &log;
    controller.m_status = &status;
}

}  // namespace game
