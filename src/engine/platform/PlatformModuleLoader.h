#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "engine/platform/PlatformModule.h"

namespace engine {

// Finds and opens the device modules (PlatformModule.h), each on its first use. Only the
// folders it was given are searched, never the working folder or a path from the environment,
// so what the program loads is what was installed with it.
class PlatformModuleLoader {
public:
    enum class Module { Gtk, Gstreamer, Notify, Portal, Num };

    explicit PlatformModuleLoader(std::vector<std::string> folders);
    PlatformModuleLoader(const PlatformModuleLoader&) = delete;
    PlatformModuleLoader& operator=(const PlatformModuleLoader&) = delete;

    // The run's loader, searching FoldersBesideProgram().
    static PlatformModuleLoader& Default();
    // Where a module is looked for, in order: the running program's folder, then "../lib/tobirune"
    // (an installed game) and "../lib" (the build tree) beside it.
    static std::vector<std::string> FoldersBesideProgram();
    // "libtobirune-platform-gtk.so" and so on.
    static std::string FileName(Module module);

    // The module's services, opening it on the first call. A module that is missing or cannot
    // be opened is logged once, as an error that names the file, the folders searched and the
    // reason; every call gives the same answer. Any thread.
    base::Result<const PlatformModuleServices*> Open(Module module);

    const std::vector<std::string>& folders() const { return m_folders; }

private:
    base::Result<const PlatformModuleServices*> Load(Module module) const;

    std::vector<std::string> m_folders;
    std::mutex m_mutex;
    std::array<std::optional<base::Result<const PlatformModuleServices*>>,
               static_cast<size_t>(Module::Num)>
        m_opened;
};

}  // namespace engine
