#pragma once

#include <string>

namespace novel {

// Where a row or an expression came from, for messages writers can act on.
struct SourceLocation {
    std::string file;
    int line = 0;

    // "file:line", or just the file when no line is known.
    std::string ToString() const { return line > 0 ? file + ":" + std::to_string(line) : file; }
};

}  // namespace novel
