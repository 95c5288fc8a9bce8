#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace novel::ui {

// The game program's options for playing one scenario folder on its own (the game's story
// scene plays it):
//   tobirune [options] --novel DIR [--label LABEL] [--watch]
struct NovelLaunchOptions {
    std::string folder;
    std::string label;  // empty: the scenario's start label
    bool watch = false;  // --watch: reload edited sheets

    // Takes "--novel DIR", "--label LABEL" and "--watch" out of the arguments and leaves the
    // rest for the program's own options. Nothing when --novel is absent. Fails, naming the
    // argument, for a flag without a value, a repeated flag, --label or --watch without
    // --novel, or a DIR that is not a folder.
    static base::Result<std::optional<NovelLaunchOptions>> Extract(
        std::vector<std::string>& arguments);
    static const char* Usage();
};

}  // namespace novel::ui
