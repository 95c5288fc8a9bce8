#pragma once

#include <string>

#include "engine/platform/PhotoLibrary.h"

namespace engine {

// Photos go to the XDG pictures folder, "Tobirune/" inside it. The desktop's file browsers
// find new files themselves, so a media scan only logs; the shutter sound is the audio
// layer's (FIXME: play one here once the audio layer offers a system sound).
class DesktopPhotoLibrary : public PhotoLibrary {
public:
    base::Result<std::string> PictureFolder() override;
    void ScanMedia(const std::string& path) override;
    void PlayShutterSound() override {}

    // XDG_PICTURES_DIR from "$XDG_CONFIG_HOME/user-dirs.dirs" (default ~/.config), with
    // $HOME expanded; "$HOME/Pictures" when not set there. Reads the environment as it is now.
    static std::string XdgPicturesFolder();
};

}  // namespace engine
