// The game program: starts the system scene (or the scene named on the command line) and runs
// headless on a virtual clock or in a window in real time, optionally driven by a script.
#include <iostream>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/StartupTrace.h"
#include "engine/driver/DriverRunner.h"
#include "game/app/GameHost.h"
#include "game/app/LaunchOptions.h"
#include "game/net/BaseAPI.h"
#include "game/net/WebAPIManager.h"
#ifdef TOBIRUNE_WITH_NOVEL_UI
#include "engine/core/Application.h"
#include "game/story/WriterPlay.h"
#include "novel/ui/NovelLaunch.h"
#endif

namespace {

// Exit codes: 0 done, 1 a script command or expectation failed, 2 the run couldn't start.
constexpr int ExitScriptFailed = 1;
constexpr int ExitCannotStart = 2;

}  // namespace

int main(int argc, char** argv) {
    base::StartupTrace::Mark("main");
    std::vector<std::string> arguments(argv + 1, argv + argc);
#ifdef TOBIRUNE_WITH_NOVEL_UI
    // --novel DIR [--label LABEL]: play one scenario folder instead of the game.
    auto novel = novel::ui::NovelLaunchOptions::Extract(arguments);
    if (!novel) {
        std::cerr << "tobirune: " << novel.error().message << "\n"
                  << novel::ui::NovelLaunchOptions::Usage();
        return ExitCannotStart;
    }
#endif
    auto options = game::LaunchOptions::Parse(arguments);
    if (!options) {
        std::cerr << "tobirune: " << options.error().message << "\n"
                  << game::LaunchOptions::Usage();
        return ExitCannotStart;
    }
    if (options->help) {
        std::cout << game::LaunchOptions::Usage();
#ifdef TOBIRUNE_WITH_NOVEL_UI
        std::cout << novel::ui::NovelLaunchOptions::Usage();
#endif
        return 0;
    }
#ifdef TOBIRUNE_WITH_NOVEL_UI
    if (*novel && options->scene != "System") {
        std::cerr << "tobirune: --novel plays a scenario folder on its own; leave out --scene\n";
        return ExitCannotStart;
    }
#endif
    if (auto checked = options->CheckFiles(); !checked) {
        std::cerr << "tobirune: " << checked.error().message << "\n";
        return ExitCannotStart;
    }

    // The server named on the command line wins over config/client.json from the first request.
    if (!options->server.empty() || !options->caFile.empty()) {
        game::WebAPIManager::SetServerOverride(options->server, options->caFile);
    }
    auto host = game::GameHost::Create(*options);
    if (!host) {
        base::Log::Error("tobirune: " + host.error().message);
        return ExitCannotStart;
    }
    base::StartupTrace::Mark("host");
    base::Status started;
#ifdef TOBIRUNE_WITH_NOVEL_UI
    if (*novel) {
        // The game's own story scene plays the folder: its commands, messages and plates.
        game::WriterPlayOptions play;
        play.folder = (*novel)->folder;
        play.label = (*novel)->label;
        play.watch = (*novel)->watch;
        started = game::StartWriterPlay((*host)->player(), play, (*host)->pictureRenderer(),
                                        (*host)->input());
    } else {
        started = (*host)->Start();
    }
#else
    started = (*host)->Start();
#endif
    if (!started) {
        base::Log::Error("tobirune: " + started.error().message);
        return ExitCannotStart;
    }
    base::StartupTrace::Mark("first scene");

    if (!options->script.empty()) {
        engine::DriverRunner runner(**host, std::cout);
        if (auto status = runner.RunFile(options->script); !status) {
            base::Log::Error("tobirune: script " + options->script + ": " + status.error().message);
            return ExitScriptFailed;
        }
        // Headless runs end with the script; a window stays open until closed, unless the
        // script said quit.
        if (options->headless || runner.quitRequested()) return 0;
        (*host)->RunPlain(0);
        return 0;
    }

    (*host)->RunPlain(options->frames.value_or(game::LaunchOptions::DefaultHeadlessFrames));
    return 0;
}
