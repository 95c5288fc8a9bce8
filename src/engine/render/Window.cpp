#include "engine/render/Window.h"

#include "engine/render/SdlSupport.h"

namespace engine {

base::Result<std::unique_ptr<Window>> Window::Create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return sdl::LastError(base::Error::Code::Unsupported, "cannot start video");
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable == Resizable::Yes) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen == Fullscreen::Yes) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.width, options.size.height, flags);
    if (!window) {
        base::Error error = sdl::LastError(base::Error::Code::Unsupported, "cannot open window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return error;
    }
    return std::unique_ptr<Window>(new Window(window));
}

Window::Window(SDL_Window* window) : m_window(window) {}

Window::~Window() {
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(m_window, title.c_str()); }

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
