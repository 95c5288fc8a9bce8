#pragma once

// Test support, header only (not part of the game library): the real game server run as a
// child process on a free loopback port with a development CA and a temporary SQLite file.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace game::testing {

class LocalServer {
public:
    // Starts "tobirune-server serve" with its files under `folder` and the sample catalogue;
    // with "--insecure-http" among the extra arguments it speaks plain HTTP and has no CA file.
    explicit LocalServer(const std::filesystem::path& folder,
                         std::vector<std::string> extraArguments = {})
        : m_folder(folder) {
        std::filesystem::create_directories(folder);
        std::vector<std::string> arguments = {
            BinaryPath(), "serve", "--listen", "127.0.0.1:0",
            "--db",        "sqlite:" + (folder / "server.db").string(),
            "--catalogue", std::string(TOBIRUNE_SOURCE_DIR) + "/content/server/catalogue.json"};
        // Plain HTTP only when asked (behind a test's TLS-terminating proxy).
        const bool plain = std::find(extraArguments.begin(), extraArguments.end(),
                                     "--insecure-http") != extraArguments.end();
        if (!plain) {
            arguments.push_back("--dev-tls");
            arguments.push_back((folder / "tls").string());
        }
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        int out[2];
        if (pipe(out) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int log =
                open((folder / "server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) dup2(log, STDERR_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (auto& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[256];
        while (stream && std::fgets(line, sizeof line, stream)) {
            const std::string text = line;
            const std::string prefix = "listening on ";
            if (text.rfind(prefix, 0) == 0) {
                m_origin = text.substr(prefix.size());
                while (!m_origin.empty() && (m_origin.back() == '\n' || m_origin.back() == '\r')) {
                    m_origin.pop_back();
                }
                break;
            }
        }
        // Keep reading nothing more; the server writes only that line to standard output.
        if (stream) std::fclose(stream);
    }

    ~LocalServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }

    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    bool ok() const { return !m_origin.empty(); }
    // "https://127.0.0.1:PORT".
    const std::string& origin() const { return m_origin; }
    std::string caFile() const { return (m_folder / "tls" / "ca.pem").string(); }
    std::string databaseUrl() const { return "sqlite:" + (m_folder / "server.db").string(); }

    static std::string BinaryPath() {
        return std::string(TOBIRUNE_BINARY_DIR) + "/bin/tobirune-server";
    }

    // Runs "tobirune-server ARGS…" to its end and returns its exit code.
    static int RunTool(const std::vector<std::string>& arguments) {
        std::string command = BinaryPath();
        for (const auto& argument : arguments) command += " '" + argument + "'";
        command += " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

private:
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
    std::string m_origin;
};

}  // namespace game::testing
