// Kills a process with SIGKILL at random moments while it writes a save file over and over, the
// way every save category is written (encrypted, to a temporary file, flushed, renamed), and
// checks after each kill that the file holds either the last record the writer finished or the
// one it was writing: never a torn or unreadable one.
//
//   save_kill_loop [KILLS] [SECONDS]    (default 100 kills, at most 300 seconds)
//
// Prints the counts; exits 1 when a file was torn or held the wrong record.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "base/Json.h"
#include "engine/core/Application.h"
#include "game/External/SaveDataUtil.h"

namespace {

constexpr const char* FileName = "SaveData/tobirune_StoryData";
constexpr const char* Key = "Kill4Loop8Save16";

// Writes records numbered from `first` on, telling the parent each one that is on disk.
[[noreturn]] void Writer(std::int64_t first, int toParent) {
    std::mt19937 random(static_cast<unsigned>(first));
    for (std::int64_t number = first;; ++number) {
        const base::Json record = {{"seq", number},
                                   {"pad", std::string(1000 + random() % 60000, 'x')}};
        const std::string text = record.dump();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        if (!External::SaveDataUtil::Save(FileName, {bytes, text.size()}, Key)) std::_Exit(3);
        if (::write(toParent, &number, sizeof number) != sizeof number) std::_Exit(4);
    }
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const int kills = argc > 1 ? std::atoi(argv[1]) : 100;
    const double limitSeconds = argc > 2 ? std::atof(argv[2]) : 300.0;
    const fs::path folder =
        fs::temp_directory_path() / ("tobirune-save-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "SaveData");
    engine::Application::SetFolders({folder.string(), folder.string(), folder.string()});

    std::mt19937 random(2026);
    const auto started = std::chrono::steady_clock::now();
    std::int64_t lastDone = 0;  // the newest record known to be on disk (0: none yet)
    int done = 0, torn = 0, wrong = 0, newer = 0, saves = 0;
    while (done < kills &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() <
               limitSeconds) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return 2;
        const pid_t child = ::fork();
        if (child < 0) return 2;
        if (child == 0) {
            ::close(pipeEnds[0]);
            Writer(lastDone + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        ::usleep(static_cast<useconds_t>(2000 + random() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++done;
        std::int64_t number = 0;
        while (::read(pipeEnds[0], &number, sizeof number) == sizeof number) {
            lastDone = number;
            ++saves;
        }
        ::close(pipeEnds[0]);
        if (WIFEXITED(status)) {
            std::fprintf(stderr, "kill %d: the writer failed by itself (%d)\n", done,
                         WEXITSTATUS(status));
            return 2;
        }

        auto loaded = External::SaveDataUtil::Load(FileName, Key);
        if (!loaded) {
            if (lastDone == 0) continue;  // killed before its first save: no file is right
            std::fprintf(stderr, "kill %d: unreadable after record %lld: %s\n", done,
                         static_cast<long long>(lastDone), loaded.error().message.c_str());
            ++torn;
            continue;
        }
        const std::string text(loaded->begin(), loaded->end());
        auto json = base::ParseJson(text, FileName);
        const std::int64_t found =
            json && json->contains("seq") ? (*json)["seq"].get<std::int64_t>() : -1;
        if (found == lastDone + 1) {
            ++newer;  // renamed into place just before the kill, before it could say so
            lastDone = found;
        } else if (found != lastDone) {
            std::fprintf(stderr, "kill %d: record %lld on disk, %lld was the last saved\n", done,
                         static_cast<long long>(found), static_cast<long long>(lastDone));
            ++wrong;
            if (found > 0) lastDone = found;
        }
    }
    fs::remove_all(folder);
    std::printf("save kills: %d; records saved %d; torn %d; neither the old nor the new %d "
                "(new record in place at the kill: %d)\n",
                done, saves, torn, wrong, newer);
    return torn || wrong || done == 0 ? 1 : 0;
}
