#pragma once

#include <string>
#include <vector>

#include "novel/SourceLocation.h"

namespace novel {

// One problem found in the content, located for the writer.
struct Diagnostic {
    SourceLocation location;
    std::string message;

    // "file:line: message".
    std::string ToString() const { return location.ToString() + ": " + message; }
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace novel
