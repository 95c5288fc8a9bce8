/*
 * Works out where the program keeps its data, creates the writable folders and announces pause
 * changes. DefaultFolders only computes paths; until SetFolders stores a set, the path getters
 * return empty strings.
 */
#include "engine/core/Application.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace engine {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset; otherwise the data folder would become
    // /tobirune at the root.
    return value && *value ? value : fallback;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

Application::Folders Application::DefaultFolders() {
    const std::string home = EnvOr("HOME", "/tmp");
    Folders folders;
    folders.persistent = EnvOr("XDG_DATA_HOME", home + "/.local/share") + "/tobirune";
    folders.temporaryCache = EnvOr("XDG_CACHE_HOME", home + "/.cache") + "/tobirune";
    const auto besideProgram = ExecutableFolder() / ".." / "content";
    std::error_code error;
    if (std::filesystem::is_directory(besideProgram, error)) {
        // Resolves the "..", so /opt/game/bin/../content becomes /opt/game/content.
        folders.readOnly = std::filesystem::weakly_canonical(besideProgram, error).string();
    } else {
        folders.readOnly = "/usr/local/share/tobirune/content";
    }
    return folders;
}

void Application::SetFolders(const Folders& folders) {
    s_folders = folders;
    for (const std::string* folder : {&folders.persistent, &folders.temporaryCache}) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        // A failure is only logged, and the other folder is still tried.
        if (error) base::Log::Error("Can't create the folder " + *folder + ": " + error.message());
    }
}

Event<bool>& Application::pauseChanged() {
    static Event<bool> event;
    return event;
}

void Application::SetPaused(bool paused) {
    if (s_paused == paused) return;
    // Stored before the event runs, so handlers that ask isPaused() see the new state.
    s_paused = paused;
    pauseChanged().Invoke(paused);
}

}  // namespace engine
