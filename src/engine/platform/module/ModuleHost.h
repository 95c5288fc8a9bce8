#pragma once

#include "engine/platform/PlatformModule.h"

namespace engine {

// A device module's side of PlatformModuleHost: the module's own log (the copy of base::Log
// built into it) goes to the program's, and its frame requests to the program's frame loop.
namespace ModuleHost {

// Called by the module's entry; the first call wins, later ones change nothing. `host` must
// live until the program ends.
void Attach(const PlatformModuleHost* host);
// Asks the program for its next frame; nothing before Attach.
void RequestFrame();

}  // namespace ModuleHost
}  // namespace engine
