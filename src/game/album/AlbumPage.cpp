/*
 * Builds the album's objects in code and wires their views together. BuildAlbumPage looks up the
 * hub's objects, creates one AlbumController and passes it to the builders of the tabs, the slots
 * and the full-size still, which store its address in the views they add. From then on the views
 * work through that controller: a toggle sets the tab, slots and captions follow it, and a tap on
 * a slot sets the still key that the full-size view loads. The thumbnail parent also holds the
 * slots directly, to send them their pictures.
 */
#include "game/album/AlbumPage.h"

#include <array>
#include <string>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/album/AlbumController.h"
#include "game/album/AlbumStillView.h"
#include "game/album/AlbumTabView.h"
#include "game/album/AlbumTextView.h"
#include "game/album/AlbumThumbnailView.h"
#include "game/album/AlbumThumbnailViewParent.h"
#include "game/hub/HubWidgets.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using TabType = AlbumController::TabType;
using namespace hub_widgets;

constexpr Color Slot = Color::FromHex(0x4a3a5cff);
constexpr Color SlotMark = Color::FromHex(0xb9a9cbff);
constexpr Color CaptionInk = Color::FromHex(0xfff8eeff);

// One tab's settings: `type` goes to its view and decides which toggle starts on, `name` becomes
// the cell's object name with "Tab" appended ("ZazTab"), and `key` and `title` go to its label.
struct TabSpec {
    TabType type;
    const char* name;
    const char* key;
    const char* title;
};

constexpr TabSpec Tabs[] = {{TabType::Common, "Common", "Hub-AlbumTabCommon", "みんな"},
                            {TabType::Rudizu, "Rudizu", "Name-2", "ルディズ"},
                            {TabType::Diruvo, "Diruvo", "Name-1", "ディルヴォ"},
                            {TabType::Zaz, "Zaz", "Name-3", "ザズ"}};

// Four slots in a row, 16:9 like the stills; display ids are the stills' ids 0 to 3.
constexpr int SlotCount = 4;
constexpr engine::Vector2 SlotSize{400.0f, 225.0f};
// Less the width of 400, this leaves a gap of 40 between neighbours.
constexpr float SlotStep = 440.0f;
constexpr float SlotY = 70.0f;

void BuildTabs(GameObject& page, AlbumController& controller) {
    GameObject& row = page.CreateChild("Tabs");
    row.transform().SetAnchoredRect({0.5f, 0.5f}, {0.0f, 320.0f}, {1300.0f, 90.0f});
    auto& group = row.AddComponent<engine::ui::ToggleGroup>();
    // The bound and the x formula are tied to the four entries of Tabs: the centres are -480,
    // -160, 160 and 480, and cells 300 wide leave gaps of 20.
    for (int i = 0; i < 4; ++i) {
        const TabSpec& spec = Tabs[i];
        engine::ui::Image& cell = Panel(row, std::string(spec.name) + "Tab",
                                        {-480.0f + 320.0f * i, 0.0f}, {300.0f, 84.0f}, Card, 42.0f);
        cell.SetRaycastTarget(true);
        engine::ui::Image& on =
            Panel(cell.gameObject(), "On", {0.0f, 0.0f}, {300.0f, 84.0f}, Amber, 42.0f);
        Label(cell.gameObject(), "Label", spec.key, spec.title, {0.0f, 0.0f}, {280.0f, 60.0f},
              34.0f, Ink);
        auto& toggle = cell.gameObject().AddComponent<engine::ui::Toggle>();
        toggle.SetGraphic(&on);
        // Common is the one that starts on, matching the controller's initial tab. The value is
        // set silently because AlbumTabView reads it and reports it when it starts.
        toggle.SetIsOn(spec.type == TabType::Common, engine::ui::Toggle::Notify::Silent);
        toggle.SetGroup(&group);
        auto& view = cell.gameObject().AddComponent<AlbumTabView>();
        view.m_controller = &controller;
        view.m_toggle = &toggle;
        view.m_type = spec.type;
    }
}

void BuildSlots(GameObject& page, AlbumController& controller) {
    GameObject& grid = page.CreateChild("Thumbnails");
    grid.transform().SetFill();
    auto& parent = grid.AddComponent<AlbumThumbnailViewParent>();
    parent.m_controller = &controller;
    for (int i = 0; i < SlotCount; ++i) {
        // Centres the row on x = 0: (i - 1.5) * 440 gives -660, -220, 220 and 660.
        const float x = (i - (SlotCount - 1) / 2.0f) * SlotStep;
        engine::ui::Image& frame =
            Panel(grid, "Slot" + std::to_string(i + 1), {x, SlotY}, SlotSize, Slot, 18.0f);
        frame.SetRaycastTarget(true);
        // What a locked slot shows: its thumbnail covers it once unlocked.
        Label(frame.gameObject(), "Locked", "Hub-AlbumLocked", "？", {0.0f, 10.0f},
              {200.0f, 120.0f}, 96.0f, SlotMark);
        engine::ui::Image& thumbnail = Panel(frame.gameObject(), "Thumbnail", {0.0f, 0.0f},
                                             SlotSize, Color::White(), 18.0f);
        // Stays off until a picture arrives; a plain white panel of the slot's size would cover
        // the locked mark.
        thumbnail.gameObject().SetActive(false);
        auto& button = frame.gameObject().AddComponent<engine::ui::Button>();
        button.SetTargetGraphic(&frame);
        engine::ui::Selectable::ColorBlock colors;
        colors.disabled = Color::White();  // locked slots keep their own look
        button.SetColors(colors);
        button.SetInteractable(false);
        auto& view = frame.gameObject().AddComponent<AlbumThumbnailView>();
        view.m_controller = &controller;
        view.m_button = &button;
        view.m_image = &thumbnail;
        view.m_dispId = i;
        // The order of this list is also the order in which the thumbnails load.
        parent.m_thumbnailList.push_back(&view);

        // A child of the grid, not of the slot's frame: the frame is deactivated when the tab has
        // no still for it, while the caption stays active and is emptied by its own view. Its y is
        // 70 - 112.5 - 80 = -122.5.
        engine::ui::Text& caption =
            Label(grid, "Caption" + std::to_string(i + 1), "", "",
                  {x, SlotY - SlotSize.y / 2.0f - 80.0f}, {SlotSize.x, 130.0f}, 26.0f, CaptionInk,
                  engine::Anchor::UpperCenter);
        caption.SetWrap(engine::ui::Text::Wrap::On);
        auto& text = caption.gameObject().AddComponent<AlbumTextView>();
        text.m_controller = &controller;
        text.m_text = &caption;
        text.m_dispId = i;
    }
}

// Starts in the state AlbumStillView::Release leaves behind: no picture, image off, button not
// tappable. The holder hangs under the canvas, not the page, so filling its parent covers the
// whole canvas.
void BuildStill(GameObject& canvas, AlbumController& controller) {
    GameObject& holder = canvas.CreateChild("AlbumStill");
    holder.transform().SetFill();
    auto& image = holder.AddComponent<engine::ui::RawImage>();
    image.SetRaycastTarget(true);
    image.SetEnabled(false);
    auto& button = holder.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    button.SetInteractable(false);
    auto& view = holder.AddComponent<AlbumStillView>();
    view.m_controller = &controller;
    view.m_image = &image;
    view.m_button = &button;
}

}  // namespace

void BuildAlbumPage(engine::Scene& scene, engine::Renderer* /*renderer*/) {
    GameObject* holder = scene.Find("Canvas/Transition");
    auto* transition = holder ? holder->GetComponent<OutGameUITransitionController>() : nullptr;
    GameObject* page = scene.Find("Canvas/Pages/Album");
    GameObject* canvas = scene.Find("Canvas");
    // All lookups come before the first object is created, so a scene that lacks one of them is
    // left unchanged.
    if (!transition || !page || !canvas) {
        base::Log::Error("AlbumPage: the scene has no hub; no album is built");
        return;
    }
    auto& controller = scene.CreateRoot("AlbumController").AddComponent<AlbumController>();
    controller.m_controller = transition;
    BuildTabs(*page, controller);
    BuildSlots(*page, controller);
    BuildStill(*canvas, controller);
}

}  // namespace game
