#include "game/boot/BootScene.h"

#include <filesystem>
#include <memory>
#include <optional>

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

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Text;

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

// The shipped title picture as a sprite; nothing (and a warning) when it can't be made.
std::optional<engine::ui::Sprite> LoadTitlePicture(engine::Renderer& renderer) {
    const auto path =
        std::filesystem::path(engine::Application::streamingAssetsPath()) / TitlePicturePath;
    auto bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        base::Log::Warning("Boot: no title picture: " + bytes.error().message);
        return std::nullopt;
    }
    auto texture = engine::Texture::Decode(renderer, *bytes);
    if (!texture) {
        base::Log::Warning("Boot: " + path.string() + " is not a picture");
        return std::nullopt;
    }
    engine::ui::Sprite sprite;
    sprite.texture = std::make_shared<const engine::Texture>(std::move(texture).value());
    return sprite;
}

// The stand-in title: a night sky over a warm horizon, a soft moon, the name.
void BuildDrawnTitle(engine::GameObject& canvas) {
    engine::GameObject& background = canvas.CreateChild("Background");
    background.transform().SetFill();
    background.AddComponent<engine::ui::Image>().SetColor(Color::FromHex(0x1f1a3aff));
    AddPanel(canvas, "Horizon", {0.5f, 0.0f}, {0.0f, 160.0f}, {2200.0f, 320.0f},
             Color::FromHex(0x4a2f5cff), 0.0f);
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

}  // namespace

void BuildBootScene(engine::Scene& scene, engine::Renderer* pictures) {
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>().SetMatchWidthOrHeight(0.5f);

    std::optional<engine::ui::Sprite> picture;
    if (pictures) picture = LoadTitlePicture(*pictures);
    if (picture) {
        // The picture holds the name and the three characters; the button stands on the step
        // at its foot.
        engine::GameObject& background = canvas.CreateChild("TitlePicture");
        background.transform().SetFill();
        auto& image = background.AddComponent<engine::ui::Image>();
        image.SetSprite(std::move(*picture));
        image.SetRaycastTarget(false);
    } else {
        BuildDrawnTitle(canvas);
    }
    const Vector2 startPosition = picture ? Vector2{0.0f, -440.0f} : Vector2{0.0f, -230.0f};

    engine::GameObject& start = canvas.CreateChild("StartButton");
    start.transform().SetAnchoredRect({0.5f, 0.5f}, startPosition, {520.0f, 120.0f});
    auto& startImage = start.AddComponent<engine::ui::Image>();
    startImage.SetColor(Color::FromHex(0xf2c14eff));
    startImage.SetCornerRadius(60.0f);
    auto& startButton = start.AddComponent<engine::ui::Button>();
    Text& startLabel = AddLabel(start, "Label", "はじめる", 52.0f, Color::FromHex(0x3a2450ff),
                                Text::Alignment::MiddleCenter);
    startLabel.transform().SetFill();

    Text& version = AddLabel(canvas, "Version", "", 32.0f, Color::FromHex(0xbfb3d9ff),
                             Text::Alignment::LowerRight);
    version.transform().SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    version.transform().SetPivot({1.0f, 0.0f});
    version.transform().SetAnchoredPosition({-40.0f, 30.0f});
    version.transform().SetSizeDelta({400.0f, 50.0f});

    auto& controller = scene.CreateRoot("BootController").AddComponent<BootController>();
    controller.m_buttonStart = &startButton;
    controller.m_versionText = &version;
}

}  // namespace game
