#pragma once

#include <string>

#include "base/Result.h"

namespace engine {

// A folder only this user may enter (0700), for copies of the player's pictures that other
// users of the machine must not read. Made when missing; an existing one is tightened to 0700.
// Fails when the path is not absolute, is a symbolic link or not a folder, belongs to another
// user, or cannot be made.
base::Status MakePrivateFolder(const std::string& path);

}  // namespace engine
