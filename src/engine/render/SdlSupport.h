#pragma once

// Only the render module's .cpp files include this header.

#include <SDL.h>

#include <memory>
#include <string>

#include "base/Result.h"

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_image and SDL_ttf are initialised once per process, on first use, and stay up.
base::Status EnsureImageLibrary();
base::Status EnsureFontLibrary();

// The last SDL error as an Error with the given code and context.
base::Error LastError(base::Error::Code code, const std::string& context);

}  // namespace engine::sdl
