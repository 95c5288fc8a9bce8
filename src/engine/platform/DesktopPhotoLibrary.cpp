/*
 * Works out where pictures are saved, makes that folder when it is missing, and plays the shutter
 * sound it was given. PictureFolder asks XdgPicturesFolder for the base path on each call, so a
 * changed environment or user-dirs file takes effect without a new object. An empty base path
 * means that no folder could be worked out, and becomes a NotFound error.
 */
#include "engine/platform/DesktopPhotoLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/Log.h"

namespace engine {
namespace {

// getenv returns null for an unset variable, and a std::string must not be built from null.
// Callers see unset and empty as the same.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::string DesktopPhotoLibrary::XdgPicturesFolder() {
    const std::string home = Environment("HOME");
    std::string configHome = Environment("XDG_CONFIG_HOME");
    if (configHome.empty()) configHome = home + "/.config";

    // A missing file needs no check of its own: the stream fails to open, the loop does not run,
    // and the fallback below applies.
    std::ifstream dirs(configHome + "/user-dirs.dirs");
    std::string line;
    while (std::getline(dirs, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.starts_with("$HOME")) {
            if (home.empty()) return "";
            // 5 is the length of "$HOME": with HOME=/home/u, "$HOME/Bilder" becomes
            // "/home/u/Bilder".
            value = home + value.substr(5);
        }
        // The file allows only absolute paths or paths from $HOME.
        if (!value.empty() && value.front() == '/') return value;
    }
    // Without a home there is no picture folder (not "/Pictures" at the root).
    return home.empty() ? "" : home + "/Pictures";
}

base::Result<std::string> DesktopPhotoLibrary::PictureFolder() {
    const std::string pictures = XdgPicturesFolder();
    if (pictures.empty()) {
        return base::Error::Make(base::Error::Code::NotFound, "No picture folder: HOME is not set");
    }
    const std::string folder = (std::filesystem::path(pictures) / "Tobirune").string();
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        return base::Error::Make(
            base::Error::Code::IoError,
            "Picture folder " + folder + " cannot be made: " + error.message());
    }
    return folder;
}

DesktopPhotoLibrary::DesktopPhotoLibrary(ShutterSound shutterSound)
    : m_shutterSound(std::move(shutterSound)) {}

void DesktopPhotoLibrary::ScanMedia(const std::string& path) {
    base::Log::Info("Media scan: " + path);
}

base::Status DesktopPhotoLibrary::LoadShutterSound() {
    if (m_shutterSound) return base::Ok();
    return base::Error::Make(base::Error::Code::Unsupported, "no shutter sound on this desktop");
}

void DesktopPhotoLibrary::PlayShutterSound() {
    if (m_shutterSound) m_shutterSound();
}

}  // namespace engine
