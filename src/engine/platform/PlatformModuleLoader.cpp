/*
 * Finds the shared device modules, opens them on first use and remembers the outcome. Open() is
 * the way in: it holds the mutex, looks up the module's slot and calls Load() only if that slot is
 * still empty. Load() goes through the folders in order, opens the library and exchanges the host
 * functions for the module's table of services. An accepted library is never closed, so its
 * services stay valid for the rest of the run.
 */
#include "engine/platform/PlatformModuleLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "engine/core/FrameSchedule.h"

namespace engine {
namespace {

void HostLog(base::Log::Level level, std::string_view message) { base::Log::Write(level, message); }
void HostRequestFrame() { FrameSchedule::RequestFrame(); }

// Has static lifetime, so a module may keep the pointer it receives.
const PlatformModuleHost Host{HostLog, HostRequestFrame};

}  // namespace

PlatformModuleLoader::PlatformModuleLoader(std::vector<std::string> folders)
    : m_folders(std::move(folders)) {}

PlatformModuleLoader& PlatformModuleLoader::Default() {
    static PlatformModuleLoader loader(FoldersBesideProgram());
    return loader;
}

std::vector<std::string> PlatformModuleLoader::FoldersBesideProgram() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // With no folders, each Open() ends in NotFound with "searched nothing".
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    // For a program in /opt/game/bin these are /opt/game/bin, /opt/game/lib/tobirune and
    // /opt/game/lib. The order matters, as the first folder holding the file decides.
    return {folder.string(), (folder.parent_path() / "lib" / "tobirune").string(),
            (folder.parent_path() / "lib").string()};
}

std::string PlatformModuleLoader::FileName(Module module) {
    switch (module) {
        case Module::Gtk:
            return "libtobirune-platform-gtk.so";
        case Module::Gstreamer:
            return "libtobirune-platform-gstreamer.so";
        case Module::Notify:
            return "libtobirune-platform-notify.so";
        case Module::Portal:
            return "libtobirune-platform-portal.so";
        case Module::Num:
            break;
    }
    return {};
}

base::Result<const PlatformModuleServices*> PlatformModuleLoader::Open(Module module) {
    // Held while loading too, so two threads asking at once cannot load a module twice.
    std::lock_guard lock(m_mutex);
    auto& opened = m_opened.at(static_cast<size_t>(module));
    if (!opened) {
        // Failures are stored like successes, so a missing module is searched for and logged once.
        opened = Load(module);
        if (!*opened) base::Log::Error(opened->error().message);
    }
    return *opened;
}

base::Result<const PlatformModuleServices*> PlatformModuleLoader::Load(Module module) const {
    const std::string name = FileName(module);
    std::string searched;
    for (const std::string& folder : m_folders) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        searched += (searched.empty() ? "" : ", ") + folder;
        std::error_code error;
        // The error code overload does not throw: a folder that is missing or unreadable is simply
        // passed over.
        if (!std::filesystem::is_regular_file(path, error)) continue;
        // Every symbol is bound now, so a library missing on this desktop fails here, with
        // its name, rather than at some later call.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A file that exists but cannot be opened ends the search; later folders are not tried.
        if (library == nullptr) {
            // Reading dlerror() also clears it, so the text is fetched once and kept.
            const char* reason = dlerror();
            return base::Error::Make(base::Error::Code::Unsupported,
                                     "Device module " + path.string() + " cannot be opened: " +
                                         (reason != nullptr ? reason : "unknown reason"));
        }
        auto entry = reinterpret_cast<PlatformModuleEntry>(dlsym(library, PlatformModuleEntryName));
        const PlatformModuleServices* services = entry != nullptr ? entry(&Host) : nullptr;
        if (services == nullptr) {
            // Nothing from this library has been handed out, so it can be closed.
            dlclose(library);
            return base::Error::Make(base::Error::Code::Unsupported,
                                     "Device module " + path.string() +
                                         " is not one of this build of the game (no " +
                                         PlatformModuleEntryName + ")");
        }
        return services;
    }
    return base::Error::Make(base::Error::Code::NotFound,
                             "Device module " + name + " not found (searched " +
                                 (searched.empty() ? "nothing" : searched) + ")");
}

}  // namespace engine
