#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace engine {
class Player;
}

namespace novel::ui {

// The game program's way to play one scenario folder on its own:
//   tobirune [options] --novel DIR [--label LABEL] [--watch]
struct NovelLaunchOptions {
    std::string folder;
    std::string label;  // empty: the scenario's start label
    bool watch = false;  // --watch: reload edited sheets

    static constexpr const char* SceneName = "Novel";

    // Takes "--novel DIR", "--label LABEL" and "--watch" out of the arguments and leaves the rest for
    // the program's own options. Nothing when --novel is absent. Fails, naming the argument,
    // for a flag without a value, a repeated flag, --label or --watch without --novel, or a DIR that is
    // not a folder.
    static base::Result<std::optional<NovelLaunchOptions>> Extract(
        std::vector<std::string>& arguments);
    static const char* Usage();

    // Registers the scene "Novel" that plays the folder, with its system data under
    // `persistentFolder`/novel (empty: none written), and starts it as the run's first scene.
    // Pictures are painted from their colours, since the program's renderer draws the scene.
    // Fails when the scene could not be built (no sheet, an unreadable folder).
    base::Status Start(engine::Player& player, const std::string& persistentFolder,
                       bool withSoundDevice) const;
};

}  // namespace novel::ui
