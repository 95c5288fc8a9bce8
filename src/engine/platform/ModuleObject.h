#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/platform/PlatformModuleLoader.h"

namespace engine {

// One object made by a device module on first use: the first Get() opens the module and makes
// the object. Without the module, or when the module makes no such object, every Get() gives
// null (the loader has logged why). Used from one thread at a time.
template <typename T>
class ModuleObject {
public:
    // Makes the object from the module's services; null when they have no maker for it.
    using Make = std::function<std::unique_ptr<T>(const PlatformModuleServices& services)>;

    // The loader must outlive the object.
    ModuleObject(PlatformModuleLoader& loader, PlatformModuleLoader::Module module, Make make)
        : m_loader(loader), m_module(module), m_make(std::move(make)) {}

    T* Get() {
        if (!m_tried) {
            m_tried = true;
            auto services = m_loader.Open(m_module);
            if (services) m_object = m_make(**services);
        }
        return m_object.get();
    }
    // Null until Get() has made it.
    T* made() const { return m_object.get(); }

private:
    PlatformModuleLoader& m_loader;
    PlatformModuleLoader::Module m_module;
    Make m_make;
    bool m_tried = false;
    std::unique_ptr<T> m_object;
};

}  // namespace engine
