/*
 * Builds the title screen in code: a canvas with background, horizon and moon, then the title
 * texts, the start button and the version label, and lastly the controller. AddLabel and AddPanel
 * create a child with one text or image and return it. The controller receives pointers to the
 * button and the version text, which stay owned by their scene objects.
 */
#include "game/scenes/BootScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/BootController.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Text;

// Leaves the rectangle to the caller, which must place the returned text. Raycasts are off so that
// a label lying on a button does not take the pointer from it.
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

// Places a decorative image that ignores the pointer. A radius of half the side turns a square
// into a circle.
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

}  // namespace

void BuildBootScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    // 0.5 lies midway between matching the width and matching the height.
    canvas.AddComponent<engine::ui::CanvasScaler>().SetMatchWidthOrHeight(0.5f);

    // The title picture: a night sky over a warm horizon, framed by a soft moon.
    engine::GameObject& background = canvas.CreateChild("Background");
    background.transform().SetFill();
    background.AddComponent<engine::ui::Image>().SetColor(Color::FromHex(0x1f1a3aff));
    AddPanel(canvas, "Horizon", {0.5f, 0.0f}, {0.0f, 160.0f}, {2200.0f, 320.0f},
             Color::FromHex(0x4a2f5cff), 0.0f);
    // Both moon panels share one centre and have a radius of half their size (280 of 560, 200 of
    // 400), so the brighter core sits inside a fainter halo.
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

    engine::GameObject& start = canvas.CreateChild("StartButton");
    start.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -230.0f}, {520.0f, 120.0f});
    auto& startImage = start.AddComponent<engine::ui::Image>();
    startImage.SetColor(Color::FromHex(0xf2c14eff));
    // Half of the 120 height, which rounds the ends fully.
    startImage.SetCornerRadius(60.0f);
    auto& startButton = start.AddComponent<engine::ui::Button>();
    Text& startLabel = AddLabel(start, "Label", "はじめる", 52.0f, Color::FromHex(0x3a2450ff),
                                Text::Alignment::MiddleCenter);
    startLabel.transform().SetFill();

    // Starts empty; BootController::OnSystemReady sets the text. Anchors and pivot are both the
    // lower right corner, so {-40, 30} is the gap to the screen's edges at any aspect ratio.
    Text& version = AddLabel(canvas, "Version", "", 32.0f, Color::FromHex(0xbfb3d9ff),
                             Text::Alignment::LowerRight);
    version.transform().SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    version.transform().SetPivot({1.0f, 0.0f});
    version.transform().SetAnchoredPosition({-40.0f, 30.0f});
    version.transform().SetSizeDelta({400.0f, 50.0f});

    // The pointers must be set before the controller's Start runs, since it skips the subscription
    // when the button is null.
    auto& controller = scene.CreateRoot("BootController").AddComponent<BootController>();
    controller.m_buttonStart = &startButton;
    controller.m_versionText = &version;
}

}  // namespace game
