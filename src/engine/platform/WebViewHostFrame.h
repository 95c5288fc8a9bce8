#pragma once

#include <functional>
#include <optional>

namespace engine {

// Where the game's window is on the desktop, for laying a web page over it: its position and
// size in window coordinates, and its drawable size in pixels (the unit of the page's margins).
struct WebViewHostFrame {
    int x = 0, y = 0, width = 0, height = 0;
    int pixelWidth = 0, pixelHeight = 0;
};

// Nothing while the game has no window.
using WebViewHostFrameSource = std::function<std::optional<WebViewHostFrame>()>;

}  // namespace engine
