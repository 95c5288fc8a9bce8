/*
 * Loads SDL_mixer at run time and fills a table of its functions. Open does this on its first call
 * and keeps the result, a failure included, so a failed load is not tried again in the same run.
 * The load is all or nothing: if one function is absent, the library is closed and the caller gets
 * an error.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <string>

#ifndef TOBIRUNE_SDL2_MIXER_LIBRARY
#define TOBIRUNE_SDL2_MIXER_LIBRARY "libSDL2_mixer-2.0.so.0"
#endif

namespace engine {
namespace {

base::Result<MixerLibrary> Load() {
    void* library = SDL_LoadObject(TOBIRUNE_SDL2_MIXER_LIBRARY);
    if (!library) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 std::string("audio: cannot open SDL_mixer: ") + SDL_GetError());
    }
    MixerLibrary mixer;
    std::string missing;
    // Casts each symbol to its field's own type and goes on after a miss, so the error names all
    // absent functions at once, such as "Mix_Pause, Mix_Resume".
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(library, name));
        if (!function) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    find(mixer.Init, "Mix_Init");
    find(mixer.Quit, "Mix_Quit");
    find(mixer.OpenAudio, "Mix_OpenAudio");
    find(mixer.CloseAudio, "Mix_CloseAudio");
    find(mixer.QuerySpec, "Mix_QuerySpec");
    find(mixer.AllocateChannels, "Mix_AllocateChannels");
    find(mixer.LoadWAV_RW, "Mix_LoadWAV_RW");
    find(mixer.FreeChunk, "Mix_FreeChunk");
    find(mixer.PlayChannel, "Mix_PlayChannel");
    find(mixer.HaltChannel, "Mix_HaltChannel");
    find(mixer.Volume, "Mix_Volume");
    find(mixer.Playing, "Mix_Playing");
    find(mixer.Pause, "Mix_Pause");
    find(mixer.Resume, "Mix_Resume");
    if (!missing.empty()) {
        SDL_UnloadObject(library);
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "audio: SDL_mixer lacks " + missing);
    }
    // Kept open for the rest of the run: chunks and channels may outlive any one device.
    return mixer;
}

}  // namespace

base::Result<const MixerLibrary*> MixerLibrary::Open() {
    // A local static is set up once even if threads race here, and the returned pointer refers
    // into it.
    static const base::Result<MixerLibrary> loaded = Load();
    if (!loaded) return loaded.error();
    return &loaded.value();
}

}  // namespace engine
