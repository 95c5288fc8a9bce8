#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "engine/render/PixelGeometry.h"

struct SDL_Window;

namespace engine {

// The game's desktop window. Creating one starts SDL's video subsystem; destroying it closes
// the window and stops the subsystem again. Not copyable.
class Window {
public:
    enum class Resizable { No, Yes };
    enum class Fullscreen { No, Yes };
    enum class Visibility { Shown, Hidden };
    // How frames reach the window. Accelerated: SDL's OpenGL renderer. Software: SDL's own
    // software renderer, with no OpenGL loaded. Auto: Software where OpenGL would only be a
    // CPU rasterizer anyway (see Create), else Accelerated.
    enum class Drawing { Auto, Accelerated, Software };

    struct Options {
        std::string title = "Tobirune";
        SizeI size{1280, 720};
        Resizable resizable = Resizable::Yes;
        Fullscreen fullscreen = Fullscreen::No;
        // Hidden: the window appears on Show, so that a program can show it with its first
        // finished frame instead of an empty one.
        Visibility visibility = Visibility::Shown;
        Drawing drawing = Drawing::Accelerated;
    };

    // Fails with Unsupported when there is no display (or SDL cannot start video).
    static base::Result<std::unique_ptr<Window>> Create(const Options& options);
    // What the asked drawing becomes. For Auto: the render driver named by $SDL_RENDER_DRIVER
    // when set ("software" or an accelerated one); else Software where the machine has no
    // graphics device, since OpenGL there is Mesa's CPU rasterizer, whose start loads a shader
    // compiler (about 0.1 s before the first frame, and tens of MiB) to draw what SDL's own
    // software renderer draws without it; else Accelerated.
    static Drawing ResolveDrawing(Drawing asked, std::string_view renderDriver,
                                  bool hasGraphicsDevice);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetTitle(const std::string& title);
    void Show();
    bool isShown() const;
    // The top-left corner of the window's content on the desktop, in window coordinates.
    PointI position() const;
    // Size in window coordinates (what pointer positions use).
    SizeI size() const;
    // Size of the drawable in pixels; larger than size() on high-density screens.
    SizeI pixelSize() const;
    void SetSize(SizeI size);
    bool isFullscreen() const;
    // Desktop fullscreen (no video mode change); false when SDL refuses.
    bool SetFullscreen(Fullscreen fullscreen);
    bool ToggleFullscreen();
    // SDL's window id, to match window events.
    unsigned id() const;
    // Accelerated or Software: what the window was made for (never Auto).
    Drawing drawing() const { return m_drawing; }

private:
    friend class Renderer;
    Window(SDL_Window* window, Drawing drawing);
    SDL_Window* m_window;
    Drawing m_drawing;
};

}  // namespace engine
