#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"

namespace game {

// The program's command line:
//   tobirune [--headless] [--window WxH] [--data-dir DIR] [--cache-dir DIR] [--content-dir DIR]
//            [--frames N] [--script FILE] [--scene NAME] [--server ORIGIN] [--ca-file FILE]
//            [--help]
struct LaunchOptions {
    bool headless = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Empty: the default folder.
    std::string dataDir;
    std::string cacheDir;
    std::string contentDir;
    // Headless without a script runs this many frames; with a script, the script decides.
    std::optional<int> frames;
    std::string script;
    // The first scene: "System" for a normal start, or a content scene.
    std::string scene = "System";
    // The game server's origin (https only) and the CA file that vouches for it; empty: the
    // ones config/client.json names.
    std::string server;
    std::string caFile;
    bool help = false;

    static constexpr int DefaultHeadlessFrames = 60;

    // Fails with a message naming the bad argument.
    static base::Result<LaunchOptions> Parse(const std::vector<std::string>& arguments);
    static base::Result<LaunchOptions> Parse(int argc, char** argv);
    // The options with what each does; the scenes --scene can name are listed.
    static std::string Usage();

    // What the run needs from the disk, checked before anything starts, each failure a sentence
    // naming the path: the script and the CA file are readable files, the content folder (given
    // or the default one) holds the game's content, and the data and cache folders (given or
    // default) can be made and written. Without these a run would go on, but a player's
    // progress would silently not be kept or a request would fail much later.
    base::Status CheckFiles() const;
};

}  // namespace game
