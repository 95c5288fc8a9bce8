#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

// Process-wide facts about the running application: its data folders, whether it is in the
// background, and a request to quit.
class Application {
public:
    struct Folders {
        std::string persistent;      // save data; kept between runs
        std::string temporaryCache;  // caches the game may lose
        std::string readOnly;        // content shipped with the game
    };

    // $XDG_DATA_HOME/tobirune, $XDG_CACHE_HOME/tobirune (each falling back to ~/.local/share and
    // ~/.cache), and the content folder beside the program (build/content when run from the
    // build tree), else the installed one.
    static Folders DefaultFolders();
    // Sets the folders and creates the writable ones.
    static void SetFolders(const Folders& folders);

    static const std::string& persistentDataPath() { return s_folders.persistent; }
    static const std::string& temporaryCachePath() { return s_folders.temporaryCache; }
    static const std::string& streamingAssetsPath() { return s_folders.readOnly; }

    static bool isPaused() { return s_paused; }
    // Called by the Player when the application goes to the background or returns.
    static void SetPaused(bool paused);
    // Runs with true on pause and false on resume.
    static Event<bool>& pauseChanged();

    static void Quit() { s_quitRequested = true; }
    static bool quitRequested() { return s_quitRequested; }
    static void ResetQuit() { s_quitRequested = false; }

    static const char* platformName() { return "Linux"; }
    // A computer with a screen, a keyboard and a wired or home network, not a phone: texts
    // leave out advice about signal and mobile data.
    static constexpr bool isDesktop() { return true; }

private:
    static inline Folders s_folders;
    static inline bool s_paused = false;
    static inline bool s_quitRequested = false;
};

}  // namespace engine
