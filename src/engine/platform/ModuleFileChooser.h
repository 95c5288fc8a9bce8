#pragma once

#include <string>

#include "engine/platform/FileChooser.h"
#include "engine/platform/ModuleObject.h"

namespace engine {

// GTK's file chooser from the GTK device module, opened the first time the picker is asked
// whether it can be shown. Without the module the picker is unavailable, as it is without a
// display.
class ModuleFileChooser : public FileChooser {
public:
    // The loader must outlive the chooser.
    explicit ModuleFileChooser(PlatformModuleLoader& loader);

    bool isAvailable() override;
    base::Status Open(const std::string& title, Answer answer) override;
    void Update() override;

private:
    ModuleObject<FileChooser> m_chooser;
};

}  // namespace engine
