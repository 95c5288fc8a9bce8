/*
 * Opens one SDL window and wraps SDL's calls around its handle. Create starts the video subsystem,
 * settles how frames will be drawn, turns the options into window flags and hands the finished
 * handle to a Window, whose destructor undoes both the window and the start. The drawing is
 * settled before the window is made because it decides whether the window asks for OpenGL. Size,
 * position and fullscreen state are read from SDL on every call instead of being stored, so
 * changes made by the desktop are seen too.
 */
#include "engine/render/Window.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/StartupTrace.h"
#include "engine/render/SdlSupport.h"

namespace engine {
namespace {

// A desktop's graphics devices are under /dev/dri; other systems are taken to have one.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    // With an error_code, a failed lookup answers false instead of throwing, so it counts as
    // having no device.
    return std::filesystem::exists("/dev/dri", error);
#else
    return true;
#endif
}

}  // namespace

Window::Drawing Window::ResolveDrawing(Drawing asked, std::string_view renderDriver,
                                       bool hasGraphicsDevice) {
    // An explicit request beats the environment: Software stays Software even with
    // SDL_RENDER_DRIVER=opengl.
    if (asked != Drawing::Auto) return asked;
    if (!renderDriver.empty()) {
        // The match is exact; any other non-empty name counts as accelerated.
        return renderDriver == "software" ? Drawing::Software : Drawing::Accelerated;
    }
    return hasGraphicsDevice ? Drawing::Accelerated : Drawing::Software;
}

base::Result<std::unique_ptr<Window>> Window::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return sdl::LastError(base::Error::Code::Unsupported, "cannot start video");
    }
    base::StartupTrace::Mark("video");
    const char* renderDriver = std::getenv("SDL_RENDER_DRIVER");
    // getenv answers null for an unset variable, which a string_view must not be built from. Unset
    // and empty therefore both fall through to the device check.
    const Drawing drawing =
        ResolveDrawing(options.drawing, renderDriver ? renderDriver : "", HasGraphicsDevice());
    // Made for OpenGL from the start: the accelerated renderer would otherwise make the window
    // anew (and wait for the desktop to map it twice). A software window loads no OpenGL.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (drawing == Drawing::Accelerated) flags |= SDL_WINDOW_OPENGL;
    flags |= options.visibility == Visibility::Shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (options.resizable == Resizable::Yes) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen == Fullscreen::Yes) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto make = [&](Uint32 withFlags) {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, options.size.width, options.size.height,
                                withFlags);
    };
    SDL_Window* window = make(flags);
    // A video driver without OpenGL (dummy, offscreen) still makes a window for the software
    // renderer.
    if (!window) window = make(flags & ~SDL_WINDOW_OPENGL);
    if (!window) {
        // The message is taken before the quit, which could replace SDL's last error. No Window
        // exists yet to balance the SDL_InitSubSystem above, so it is done here.
        base::Error error = sdl::LastError(base::Error::Code::Unsupported, "cannot open window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return error;
    }
    return std::unique_ptr<Window>(new Window(window, drawing));
}

Window::Window(SDL_Window* window, Drawing drawing) : m_window(window), m_drawing(drawing) {}

Window::~Window() {
    // The window goes first, while the video subsystem it belongs to is still running. SDL counts
    // subsystem starts, so the quit gives back only the one from Create.
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }

void Window::Show() { SDL_ShowWindow(m_window); }

bool Window::isShown() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0; }

PointI Window::position() const {
    PointI result;
    SDL_GetWindowPosition(m_window, &result.x, &result.y);
    return result;
}

SizeI Window::size() const {
    SizeI result;
    SDL_GetWindowSize(m_window, &result.width, &result.height);
    return result;
}

SizeI Window::pixelSize() const {
    SizeI result;
    SDL_GetWindowSizeInPixels(m_window, &result.width, &result.height);
    return result;
}

void Window::SetSize(SizeI size) { SDL_SetWindowSize(m_window, size.width, size.height); }

bool Window::isFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for desktop fullscreen as
    // well.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool Window::SetFullscreen(Fullscreen fullscreen) {
    const Uint32 flag = fullscreen == Fullscreen::Yes ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    return SDL_SetWindowFullscreen(m_window, flag) == 0;
}

bool Window::ToggleFullscreen() {
    return SetFullscreen(isFullscreen() ? Fullscreen::No : Fullscreen::Yes);
}

unsigned Window::id() const { return SDL_GetWindowID(m_window); }

}  // namespace engine
