#pragma once

#include <memory>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class BlockRaycastMask;
class Dialog;
class DialogPortrait;
class DialogWebView;
struct DialogLayout;
class Indicator;

// Sorting orders of the system overlays: the busy indicator above every scene's content, the
// dialogs above the indicator (an error or maintenance dialog must stay reachable while a
// request elsewhere shows the overlay), and the touch block above everything.
constexpr int IndicatorSortingOrder = 2000;
constexpr int DialogSortingOrder = 2050;
constexpr int BlockRaycastMaskSortingOrder = 2100;

// What BuildSystemOverlays made; borrowed from the system canvas's tree.
struct SystemOverlays {
    Dialog* dialog = nullptr;
    DialogPortrait* dialogPortrait = nullptr;
    // The in-app web page's frame, for the WebViewManager (hidden).
    DialogWebView* dialogWebView = nullptr;
    Indicator* indicator = nullptr;
    BlockRaycastMask* blockRaycastMask = nullptr;
};

// The layout file the system scene reads, under the read-only data folder.
constexpr const char* DialogLayoutFile = "layout/dialogs.json";

// Builds, under the system scene's canvas, "Dialog" and "DialogPortrait" (the dialog managers
// with a template per kind, and under "Dialog" the web page frame "DialogWebView"), "Indicator" (the busy overlay, hidden) and "BlockRaycastMask"
// (the full-screen touch block, off), each on its own canvas sorted as above. Reads the layout
// from DialogLayoutFile; when it can't be read the error is logged and a plain built-in layout
// is used, so the game still shows its dialogs.
SystemOverlays BuildSystemOverlays(engine::GameObject& systemCanvas);
SystemOverlays BuildSystemOverlays(engine::GameObject& systemCanvas,
                                   std::shared_ptr<const DialogLayout> layout);

// The busy overlay of the layout as a new, inactive child of `parent` (the indicator's
// template): a light dim over the screen, a rounded plate, and a ring of dots that turns.
engine::GameObject& BuildIndicatorOverlay(const DialogLayout& layout, engine::GameObject& parent);

}  // namespace game
