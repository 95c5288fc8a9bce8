#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace engine {

// Starting helper programs (xdg-open, zenity) without a shell: every argument reaches the
// program as it is, so a URL or a title can never become a command.
class Subprocess {
public:
    // The full path of `program` when it names an executable file, or is found on PATH.
    static std::optional<std::string> Find(const std::string& program);

    // Starts `arguments[0]` and returns at once; the child is reaped in the background.
    static base::Status Start(const std::vector<std::string>& arguments);

    // Runs `arguments[0]` to its end and returns what it wrote to standard output. Fails when
    // it cannot start or exits with a status other than 0 (the error names the status).
    static base::Result<std::string> Run(const std::vector<std::string>& arguments);
};

}  // namespace engine
