/*
 * Turns the command line into LaunchOptions and checks that the disk can serve them. Parse works
 * on the text alone and stops at the first bad argument; CheckFiles then looks at the files and
 * folders, filling in the application's default folders where an option was left empty. Failures
 * from either are InvalidArgument errors whose message names the option, path or folder concerned.
 * The help text takes its scene names from the scene registration.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/core/Application.h"
#include "game/app/GameScenes.h"

namespace game {
namespace {

base::Error Bad(std::string message) {
    return base::Error::Make(base::Error::Code::InvalidArgument, std::move(message));
}

// Accepts the text only if all of it is a number: from_chars stops at the first foreign character,
// so "30x" leaves end short of the text's end and fails. Empty text, a leading space or plus sign,
// and numbers too big for an int fail too. A minus sign is accepted, so callers check the range
// themselves. Use value only after a true result, since "30x" still stores 30.
bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string LaunchOptions::Usage() {
    // The defaults quoted here are plain text; keep them in step with the initial values in
    // LaunchOptions and with DefaultHeadlessFrames.
    return "usage: tobirune [--headless] [--window WxH] [--data-dir DIR] [--cache-dir DIR]\n"
           "                [--content-dir DIR] [--frames N] [--script FILE] [--scene NAME]\n"
           "                [--server ORIGIN] [--ca-file FILE]\n"
           "  --headless         no window; frames run on a virtual clock\n"
           "  --window WxH       window size (default 1280x720)\n"
           "  --data-dir DIR     save data folder (default $XDG_DATA_HOME/tobirune)\n"
           "  --cache-dir DIR    cache folder (default $XDG_CACHE_HOME/tobirune)\n"
           "  --content-dir DIR  read-only content folder (default: the built or installed one)\n"
           "  --frames N         headless: run N frames, then exit (default 60)\n"
           "  --script FILE      run a driver script (see docs/driver.md)\n"
           "  --scene NAME       start from this scene instead of System; one of\n"
           "                     " +
           GameSceneList() +
           "\n"
           "  --server ORIGIN    game server, https://HOST:PORT (default: config/client.json)\n"
           "  --ca-file FILE     PEM file of the CA that vouches for the server\n"
           "  --help             this text\n";
}

base::Result<LaunchOptions> LaunchOptions::Parse(int argc, char** argv) {
    std::vector<std::string> arguments;
    // Starts at 1 because argv[0] is the program's own name.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

base::Result<LaunchOptions> LaunchOptions::Parse(const std::vector<std::string>& arguments) {
    // Begins with every default in place, so an option that isn't given keeps its own. An option
    // given twice keeps the later value.
    LaunchOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the argument after the current one and moves i past it, so that the loop doesn't
        // read the value as an option. An empty value is refused because an empty field already
        // means "use the default".
        auto value = [&](std::string& out) -> base::Status {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return Bad(argument + " needs a value");
            }
            // "--data-dir --cache-dir X" forgot the value; a folder named "--cache-dir" is not
            // what was meant.
            if (arguments[i + 1].starts_with("--")) {
                // Only a double dash is refused here. "-3" gets through, so --frames can answer
                // with its own message about the range.
                return Bad(argument + " needs a value, not the option " + arguments[i + 1]);
            }
            out = arguments[++i];
            return base::Ok();
        };
        std::string text;
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still fails the
            // whole parse.
            options.help = true;
        } else if (argument == "--window") {
            if (auto status = value(text); !status) return status.error();
            const size_t x = text.find('x');
            int width = 0, height = 0;
            // For "800x600" x is 3, giving "800" and "600". The npos test has to come first,
            // because npos + 1 wraps to 0 and the height would be read from the whole text. A
            // second x, as in "800x600x2", fails since "600x2" isn't all number. Both limits are
            // themselves allowed.
            if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), width) ||
                !ParseInt(std::string_view(text).substr(x + 1), height) || width < 64 ||
                height < 64 || width > 16384 || height > 16384) {
                return Bad("--window wants WIDTHxHEIGHT (64 to 16384), not '" + text + "'");
            }
            options.windowWidth = width;
            options.windowHeight = height;
        } else if (argument == "--data-dir") {
            if (auto status = value(options.dataDir); !status) return status.error();
        } else if (argument == "--cache-dir") {
            if (auto status = value(options.cacheDir); !status) return status.error();
        } else if (argument == "--content-dir") {
            if (auto status = value(options.contentDir); !status) return status.error();
        } else if (argument == "--script") {
            if (auto status = value(options.script); !status) return status.error();
        } else if (argument == "--server") {
            if (auto status = value(options.server); !status) return status.error();
            // Requests carry the player's access key: never over plain HTTP.
            if (!options.server.starts_with("https://")) {
                return Bad("--server wants an https:// origin, not '" + options.server + "'");
            }
            while (options.server.ends_with("/")) options.server.pop_back();
        } else if (argument == "--ca-file") {
            if (auto status = value(options.caFile); !status) return status.error();
        } else if (argument == "--scene") {
            // The name isn't compared with the registered scenes here; GameHost::Create fails on
            // one it doesn't know.
            if (auto status = value(options.scene); !status) return status.error();
        } else if (argument == "--frames") {
            if (auto status = value(text); !status) return status.error();
            int frames = 0;
            if (!ParseInt(text, frames) || frames < 0) {
                return Bad("--frames wants a count of 0 or more, not '" + text + "'");
            }
            // Zero is a real count, distinct from the empty optional that stands for no --frames
            // at all.
            options.frames = frames;
        } else {
            return Bad("unknown argument '" + argument + "'");
        }
    }
    return options;
}

namespace {

namespace fs = std::filesystem;

base::Status ReadableFile(const std::string& option, const std::string& path) {
    std::error_code error;
    // Asked separately from the opening below, since some platforms let a stream open a folder.
    // The error_code overload reports trouble as false instead of throwing.
    if (!fs::is_regular_file(path, error)) {
        return Bad(option + ": there is no file " + path);
    }
    if (!std::ifstream(path, std::ios::binary)) return Bad(option + ": cannot read " + path);
    return base::Ok();
}

// Makes the folder and writes a file into it, the way the game will.
base::Status WritableFolder(const std::string& what, const std::string& folder) {
    std::error_code error;
    // The return value is ignored on purpose: it is false for a folder that already exists, which
    // is fine here. Missing parent folders are made as well.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) {
        return Bad("cannot make the " + what + " " + folder + ": " +
                   (error ? error.message() : "something else is there"));
    }
    const fs::path probe = fs::path(folder) / ".tobirune-write-check";
    const bool written = static_cast<bool>(std::ofstream(probe) << "ok");
    // Removed before the result is looked at, so the probe isn't left behind on the failing path
    // either. The removal's own error is ignored.
    fs::remove(probe, error);
    if (!written) return Bad("cannot write in the " + what + " " + folder);
    return base::Ok();
}

}  // namespace

// Stops at the first failure, with the read-only checks ahead of the two that write. A missing
// content folder is therefore reported before any save or cache folder is made. The script and CA
// file are optional and skipped when empty.
base::Status LaunchOptions::CheckFiles() const {
    if (!script.empty()) {
        if (auto status = ReadableFile("--script", script); !status) return status;
    }
    if (!caFile.empty()) {
        if (auto status = ReadableFile("--ca-file", caFile); !status) return status;
    }
    const auto folders = engine::Application::DefaultFolders();
    const std::string content = contentDir.empty() ? folders.readOnly : contentDir;
    std::error_code error;
    // One known file stands for the whole content; the rest of the folder isn't looked at.
    if (!fs::is_regular_file(fs::path(content) / "config" / "save.json", error)) {
        // Names the option only if the user gave it, so that a missing default folder isn't blamed
        // on an argument nobody typed.
        const std::string which =
            contentDir.empty() ? "the content folder " + content : "--content-dir " + content;
        const bool isFolder = fs::is_directory(content, error);
        return Bad(which +
                   (isFolder ? " holds no game content (no config/save.json)" : " does not exist") +
                   "; the build makes the content in build/content");
    }
    if (auto status = WritableFolder("save folder", dataDir.empty() ? folders.persistent : dataDir);
        !status) {
        return status;
    }
    return WritableFolder("cache folder", cacheDir.empty() ? folders.temporaryCache : cacheDir);
}

}  // namespace game
