#pragma once

#include <functional>
#include <string>

#include "engine/platform/PhotoLibrary.h"

namespace engine {

// Photos go to the XDG pictures folder, "Tobirune/" inside it. The desktop's file browsers
// find new files themselves, so a media scan only logs. The desktop has no system shutter
// sound: the game hands in one of its own sounds to play.
class DesktopPhotoLibrary : public PhotoLibrary {
public:
    using ShutterSound = std::function<void()>;

    explicit DesktopPhotoLibrary(ShutterSound shutterSound = {});

    base::Result<std::string> PictureFolder() override;
    void ScanMedia(const std::string& path) override;
    // Fails when the game gave no shutter sound.
    base::Status LoadShutterSound() override;
    void PlayShutterSound() override;

    // XDG_PICTURES_DIR from "$XDG_CONFIG_HOME/user-dirs.dirs" (default ~/.config), with
    // $HOME expanded; "$HOME/Pictures" when not set there. Reads the environment as it is now.
    static std::string XdgPicturesFolder();

private:
    ShutterSound m_shutterSound;
};

}  // namespace engine
