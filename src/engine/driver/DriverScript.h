#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace engine {

// One line of a driver script. Which fields a command uses depends on its kind.
struct DriverCommand {
    enum class Kind {
        Frames,          // frames N
        Wait,            // wait SECONDS
        Pause,           // pause
        Resume,          // resume
        Away,            // away DURATION: paused while both clocks move on
        Clock,           // clock DURATION: only the wall clock moves
        Click,           // click PATH
        Drag,            // drag PATH DX DY
        Type,            // type PATH TEXT
        ExpectText,      // expect-text PATH TEXT
        ExpectActive,    // expect-active PATH
        ExpectInactive,  // expect-inactive PATH
        Screenshot,      // screenshot FILE.png
        Tree,            // tree
        Quit,            // quit
        WaitText,        // wait-text PATH: frames until the object shows a text
        Timing,          // timing: prints time since launch, CPU time and frame counts
        WaitActive,      // wait-active PATH [LIMIT]: frames until the object is active
        Num
    };

    // How much game time wait-active runs frames by default before it fails.
    static constexpr double DefaultWaitActiveSeconds = 600.0;

    Kind kind = Kind::Num;
    int line = 0;
    std::string path;  // object path, or the screenshot file
    std::string text;  // type / expect-text
    int frames = 0;
    double seconds = 0.0;  // wait, away, clock; wait-active's limit
    float dx = 0.0f;
    float dy = 0.0f;
};

// The command word of a kind ("expect-text").
std::string_view DriverCommandName(DriverCommand::Kind kind);

// Parses a whole script. Blank lines and lines starting with '#' are skipped; words are split
// on spaces and tabs, and a word in double quotes may hold spaces (\" and \\ inside). TEXT is
// the rest of the line (or one quoted word). Fails with "line N: …" at the first bad line.
base::Result<std::vector<DriverCommand>> ParseDriverScript(std::string_view script);

}  // namespace engine
