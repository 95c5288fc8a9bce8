#pragma once

#include <string>

#include "base/Result.h"

namespace engine {

// The desktop portal (xdg-desktop-portal) on the session bus, through GIO.
namespace DesktopPortal {

// Opens the file with the desktop's own program for it (OpenURI's OpenFile), handing it over as
// an open file so that sandboxed programs can read it. A portal that is not running already is
// not started. Fails with the reason when there is no session bus, no portal or no answer.
base::Status OpenFile(const std::string& path);

}  // namespace DesktopPortal
}  // namespace engine
