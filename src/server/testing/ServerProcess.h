#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "base/Json.h"

namespace server::testing {

// The real server binary run as a child process on a free loopback port. Stopped (SIGTERM) when
// destroyed unless already gone.
class ServerProcess {
public:
    // Starts "tobirune-server serve --listen 127.0.0.1:0 ARGS..." and waits for its
    // "listening on" line; `ok()` is false when it did not come (the output is in `output()`).
    // With `logPath`, the server's standard error (its log) goes to that file; with
    // `workingFolder`, the program runs there.
    explicit ServerProcess(const std::vector<std::string>& args, const std::string& logPath = "",
                           const std::string& workingFolder = "");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    const std::string& output() const { return m_output; }
    void Kill(int signal);  // and wait for the process to end

    static std::string BinaryPath();
    struct ToolRun {
        int exitCode = -1;
        std::string out, err;  // standard output and standard error
    };
    // Runs "tobirune-server ARGS..." to its end in `workingFolder` (empty: this one).
    static ToolRun Run(const std::vector<std::string>& args, const std::string& workingFolder = "");
    // The same; returns the exit code, standard output in `out`.
    static int RunTool(const std::vector<std::string>& args, std::string* out = nullptr);

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_output;
};

// A client trusting the development CA. Each call answers the HTTP status and the parsed body
// (null when the body is no JSON).
class ApiClient {
public:
    struct Answer {
        int status = 0;
        base::Json json;
        std::string body;
        int result() const;
    };
    using Headers = std::map<std::string, std::string>;

    ApiClient(int port, std::string caPath);

    void SetIdentity(const std::string& userId, const std::string& accessKey);
    Answer Get(const std::string& path, const Headers& extra = {}) const;
    // POST with the one multipart part "post_data".
    Answer Post(const std::string& path, const std::string& postData,
                const Headers& extra = {}) const;
    // POST with a raw body (no multipart), for malformed-request tests.
    Answer PostRaw(const std::string& path, const std::string& body,
                   const std::string& contentType) const;
    Answer Put(const std::string& path, const std::string& body = "{\"dummy\":0}",
               const Headers& extra = {}) const;

    // Registers a new user and keeps its identity; returns the "user" member.
    base::Json Register();

private:
    Headers AllHeaders(const Headers& extra) const;

    int m_port;
    std::string m_caPath;
    std::string m_userId, m_accessKey;
};

}  // namespace server::testing
