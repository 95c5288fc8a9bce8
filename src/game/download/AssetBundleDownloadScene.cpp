/*
 * Assembles the download screen in code: a canvas with a full-size background, the progress panel
 * on it, and a separate root object that carries the controllers. The panel builder creates the
 * widgets first and then stores their addresses in the view, and the scene builder links that view
 * to the progress controller and the progress controller to the scene's controller. These links
 * are plain pointers between objects of the same scene. The builders only create and connect; the
 * caption and explanation stay without text until the view is opened.
 */
#include "game/download/AssetBundleDownloadScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/download/AssetBundleDownloadController.h"
#include "game/download/DownloadProgressController.h"
#include "game/download/DownloadProgressView.h"
#include "game/system/ScreenManager.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::Text;

// The anchor is the middle of the parent, so `position` is an offset from the parent's centre and
// not from a corner.
Text& AddLabel(engine::GameObject& parent, std::string name, float size, Color color,
               Vector2 position, Vector2 box) {
    engine::GameObject& object = parent.CreateChild(std::move(name));
    object.transform().SetAnchoredRect({0.5f, 0.5f}, position, box);
    auto& label = object.AddComponent<Text>();
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(Text::Alignment::MiddleCenter);
    label.SetRaycastTarget(false);
    return label;
}

// Adds the image to an object that already exists instead of making a child, so the same object
// can carry more components, as the slider's track does.
engine::ui::Image& AddBlock(engine::GameObject& object, Color color, float radius) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

DownloadProgressView& BuildDownloadProgressPanel(engine::GameObject& canvas) {
    engine::GameObject& panel = canvas.CreateChild("DownloadProgress");
    panel.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 460.0f});
    AddBlock(panel, Color::FromHex(0x2b2347ff), 36.0f);
    Text& caption = AddLabel(panel, "Caption", 56.0f, Color::FromHex(0xfff8ecff), {0.0f, 150.0f},
                             {1100.0f, 80.0f});
    Text& explain = AddLabel(panel, "Explain", 34.0f, Color::FromHex(0xd9c9f0ff), {0.0f, 60.0f},
                             {1100.0f, 60.0f});

    // The corner radius of 22 on the track and the fill is half the track's height of 44, which
    // gives both fully rounded ends.
    engine::GameObject& track = panel.CreateChild("Slider");
    track.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, -50.0f}, {1000.0f, 44.0f});
    AddBlock(track, Color::FromHex(0x15111fff), 22.0f);
    auto& slider = track.AddComponent<engine::ui::Slider>();
    engine::GameObject& fillArea = track.CreateChild("FillArea");
    fillArea.transform().SetFill();
    engine::GameObject& fill = fillArea.CreateChild("Fill");
    // The bar fills the track's height; the slider sets how far it reaches.
    fill.transform().SetFill();
    AddBlock(fill, Color::FromHex(0xf2c14eff), 22.0f);
    slider.SetFillRect(&fill.transform());
    // The slider only displays progress; the player must not be able to drag it.
    slider.SetInteractable(false);

    Text& percentage = AddLabel(panel, "Progress", 44.0f, Color::FromHex(0xfff8ecff),
                                {0.0f, -140.0f}, {600.0f, 70.0f});

    // The view's m_controller stays null here; DownloadProgressController::Initialized sets it
    // before the view subscribes.
    auto& view = panel.AddComponent<DownloadProgressView>();
    view.m_slider = &slider;
    view.m_textCaption = &caption;
    view.m_textExplain = &explain;
    view.m_textProgress = &percentage;
    view.m_panel = &panel;
    // isOpen() reads the panel's active flag, so the panel counts as closed until Open() is
    // called.
    panel.SetActive(false);
    return view;
}

void BuildAssetBundleDownloadScene(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>().SetMatchWidthOrHeight(0.5f);

    engine::GameObject& background = canvas.CreateChild("Background");
    background.transform().SetFill();
    AddBlock(background, Color::FromHex(0x141022ff), 0.0f);

    DownloadProgressView& view = BuildDownloadProgressPanel(canvas);

    // The controllers get a root of their own because the panel is deactivated whenever it is
    // closed, and they have to stay on an active object.
    engine::GameObject& root = scene.CreateRoot("AssetBundleDownloadController");
    auto& progress = root.AddComponent<DownloadProgressController>();
    progress.m_progressUI = &view;
    auto& controller = root.AddComponent<AssetBundleDownloadController>();
    controller.m_downloadProgressController = &progress;
    // The screen must not sleep during a long first download.
    controller.m_screen = &ScreenManager::service();
}

}  // namespace game
