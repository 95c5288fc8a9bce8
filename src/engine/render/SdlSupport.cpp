/*
 * Starts SDL's image and font libraries on first use and turns SDL's last error into the engine's
 * own error type.
 */
#include "engine/render/SdlSupport.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

base::Status EnsureImageLibrary() {
    static const bool ready = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        // IMG_Init returns the formats that are ready, so both bits must be present; PNG alone
        // counts as failure.
        return (IMG_Init(wanted) & wanted) == wanted;
    }();
    if (!ready) return LastError(base::Error::Code::Unsupported, "SDL_image could not start");
    return base::Ok();
}

base::Status EnsureFontLibrary() {
    static const bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready) return LastError(base::Error::Code::Unsupported, "SDL_ttf could not start");
    return base::Ok();
}

base::Error LastError(base::Error::Code code, const std::string& context) {
    return base::Error::Make(code, context + ": " + SDL_GetError());
}

}  // namespace engine::sdl
