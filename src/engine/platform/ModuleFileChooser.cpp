/*
 * Forwards a file chooser's calls to one that a device module makes on demand. isAvailable() and
 * Open() may load the module, while Update() uses only a chooser that already exists and so never
 * causes the load.
 */
#include "engine/platform/ModuleFileChooser.h"

namespace engine {

ModuleFileChooser::ModuleFileChooser(PlatformModuleLoader& loader)
    : m_chooser(loader, PlatformModuleLoader::Module::Gtk,
                [](const PlatformModuleServices& services) {
                    // An empty maker gives null, and the holder keeps that answer, as it tries
                    // only once.
                    return services.makeFileChooser ? services.makeFileChooser() : nullptr;
                }) {}

bool ModuleFileChooser::isAvailable() {
    FileChooser* chooser = m_chooser.Get();
    return chooser != nullptr && chooser->isAvailable();
}

base::Status ModuleFileChooser::Open(const std::string& title, Answer answer) {
    FileChooser* chooser = m_chooser.Get();
    if (chooser == nullptr) {
        return base::Error::Make(base::Error::Code::Unsupported,
                                 "Image picker unavailable: the desktop's file chooser is missing");
    }
    return chooser->Open(title, std::move(answer));
}

void ModuleFileChooser::Update() {
    if (FileChooser* chooser = m_chooser.made()) chooser->Update();
}

}  // namespace engine
