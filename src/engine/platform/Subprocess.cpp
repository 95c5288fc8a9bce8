/*
 * Starts helper programs and, when asked, collects their output. Start and Run both go through
 * Spawn, which finds the program with Find and hands the arguments over as a vector. They differ
 * in who waits for the child: Start leaves that to a detached thread, Run reads a pipe to its end
 * and then waits itself.
 */
#include "engine/platform/Subprocess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace engine {
namespace {

// Folders usually carry the execute bit too, so access alone would accept them; stat follows
// links, so a link to a program counts.
bool IsExecutable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// The pointers lead into the strings of `arguments`, which must outlive the result and stay
// unchanged. The closing null marks the end for posix_spawn.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

base::Result<pid_t> Spawn(const std::vector<std::string>& arguments,
                          posix_spawn_file_actions_t* actions) {
    if (arguments.empty())
        return base::Error::Make(base::Error::Code::InvalidArgument, "no program to run");
    const std::optional<std::string> program = Subprocess::Find(arguments[0]);
    if (!program)
        return base::Error::Make(base::Error::Code::NotFound, arguments[0] + " not found");
    std::vector<char*> argv = ArgumentVector(arguments);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno. The child sees argv[0] as the
    // caller wrote it, not the path found.
    const int error = posix_spawn(&pid, program->c_str(), actions, nullptr, argv.data(), environ);
    if (error != 0) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot start " + arguments[0] + ": " + std::strerror(error));
    }
    return pid;
}

}  // namespace

std::optional<std::string> Subprocess::Find(const std::string& program) {
    if (program.empty()) return std::nullopt;
    if (program.find('/') != std::string::npos) {
        return IsExecutable(program) ? std::optional(program) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // By convention an empty PATH entry means the working folder; it is skipped.
        if (folder.empty()) continue;
        const std::string candidate = folder + "/" + program;
        if (IsExecutable(candidate)) return candidate;
    }
    return std::nullopt;
}

base::Status Subprocess::Start(const std::vector<std::string>& arguments) {
    base::Result<pid_t> pid = Spawn(arguments, nullptr);
    if (!pid) return pid.error();
    // An ended child stays a zombie until somebody waits for it.
    std::thread([child = *pid] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return base::Ok();
}

base::Result<std::string> Subprocess::Run(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Both ends close by themselves in the started program; the copy that dup2 makes as its
    // standard output does not.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return base::Error::Make(base::Error::Code::IoError,
                                 std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    base::Result<pid_t> pid = Spawn(arguments, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // While this write end stays open, the read loop below would never see the end of the output.
    close(pipeEnds[1]);
    if (!pid) {
        close(pipeEnds[0]);
        return pid.error();
    }
    std::string output;
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0 ||
           (count < 0 && errno == EINTR)) {
        if (count > 0) output.append(buffer, static_cast<size_t>(count));
    }
    close(pipeEnds[0]);
    int status = 0;
    // Waiting comes after reading, because a child that fills the pipe blocks until it is emptied.
    while (waitpid(*pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return base::Error::Make(base::Error::Code::Cancelled,
                                 arguments[0] + " ended with status " +
                                     std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    }
    return output;
}

}  // namespace engine
