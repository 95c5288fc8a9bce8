// Test helpers (compiled only into the test program).
#include "server/testing/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/JsonReader.h"

namespace server::testing {

std::string ServerProcess::BinaryPath() {
    return std::string(TOBIRUNE_BINARY_DIR) + "/bin/tobirune-server";
}

namespace {
pid_t Spawn(const std::vector<std::string>& args, int& readEnd, const std::string& logPath = "",
            const std::string& workingFolder = "") {
    int pipes[2];
    if (::pipe(pipes) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A test that dies must not leave its server running.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(pipes[1], STDOUT_FILENO);
        const int log = logPath.empty()
                            ? ::open("/dev/null", O_WRONLY)
                            : ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (!std::getenv("TOBIRUNE_TEST_SERVER_LOG")) ::dup2(log, STDERR_FILENO);
        ::close(pipes[0]);
        ::close(pipes[1]);
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv;
        std::string binary = ServerProcess::BinaryPath();
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (auto& arg : copy) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipes[1]);
    readEnd = pipes[0];
    return pid;
}
}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& logPath,
                             const std::string& workingFolder) {
    std::vector<std::string> all = {"serve", "--listen", "127.0.0.1:0"};
    all.insert(all.end(), args.begin(), args.end());
    int readEnd = -1;
    m_pid = Spawn(all, readEnd, logPath, workingFolder);
    if (m_pid < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    const std::string marker = "listening on https://127.0.0.1:";
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd fd{readEnd, POLLIN, 0};
        if (::poll(&fd, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t got = ::read(readEnd, buffer, sizeof buffer);
        if (got <= 0) break;
        m_output.append(buffer, static_cast<size_t>(got));
        const auto at = m_output.find(marker);
        const auto end = at == std::string::npos ? at : m_output.find('\n', at);
        if (end != std::string::npos) {
            m_port = std::atoi(m_output.substr(at + marker.size(), end).c_str());
            break;
        }
    }
    ::close(readEnd);
}

ServerProcess::~ServerProcess() { Kill(SIGTERM); }

void ServerProcess::Kill(int signal) {
    if (m_pid <= 0) return;
    ::kill(m_pid, signal);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
}

ServerProcess::ToolRun ServerProcess::Run(const std::vector<std::string>& args,
                                          const std::string& workingFolder) {
    ToolRun run;
    char errorPath[] = "/tmp/tobirune-tool-err-XXXXXX";
    const int errorFile = ::mkstemp(errorPath);
    if (errorFile < 0) return run;
    ::close(errorFile);
    int readEnd = -1;
    const pid_t pid = Spawn(args, readEnd, errorPath, workingFolder);
    if (pid >= 0) {
        char buffer[512];
        ssize_t got;
        while ((got = ::read(readEnd, buffer, sizeof buffer)) > 0) run.out.append(buffer, got);
        ::close(readEnd);
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream errors(errorPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    ::unlink(errorPath);
    return run;
}

int ServerProcess::RunTool(const std::vector<std::string>& args, std::string* out) {
    auto run = Run(args);
    if (out) *out = run.out;
    return run.exitCode;
}

int ApiClient::Answer::result() const {
    return base::JsonReader::Find<int>(json, "result").value_or(-12345);
}

ApiClient::ApiClient(int port, std::string caPath) : m_port(port), m_caPath(std::move(caPath)) {
    // A server that answers before reading a whole body closes the connection; writing the
    // rest must fail the call, not kill the test program.
    ::signal(SIGPIPE, SIG_IGN);
}

void ApiClient::SetIdentity(const std::string& userId, const std::string& accessKey) {
    m_userId = userId;
    m_accessKey = accessKey;
}

ApiClient::Headers ApiClient::AllHeaders(const Headers& extra) const {
    Headers headers;
    if (!m_userId.empty()) headers["USER-ID"] = m_userId;
    if (!m_accessKey.empty()) headers["ACCESS-KEY"] = m_accessKey;
    headers["APP-VERSION"] = "1.0.0";
    headers["PLATFORM"] = "2";
    for (const auto& [name, value] : extra) headers[name] = value;
    return headers;
}

namespace {
ApiClient::Answer Convert(const httplib::Result& result) {
    ApiClient::Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.body = result->body;
    answer.json = base::Json::parse(result->body, nullptr, false);
    if (answer.json.is_discarded()) answer.json = nullptr;
    return answer;
}

httplib::Headers ToHeaders(const ApiClient::Headers& headers) {
    httplib::Headers converted;
    for (const auto& [name, value] : headers) converted.emplace(name, value);
    return converted;
}

std::unique_ptr<httplib::SSLClient> MakeClient(int port, const std::string& caPath) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(caPath.c_str());
    client->enable_server_certificate_verification(true);
    client->set_read_timeout(30, 0);
    return client;
}
}  // namespace

ApiClient::Answer ApiClient::Get(const std::string& path, const Headers& extra) const {
    auto client = MakeClient(m_port, m_caPath);
    return Convert(client->Get(path.c_str(), ToHeaders(AllHeaders(extra))));
}

ApiClient::Answer ApiClient::Post(const std::string& path, const std::string& postData,
                                  const Headers& extra) const {
    auto client = MakeClient(m_port, m_caPath);
    httplib::MultipartFormDataItems items = {
        {"post_data", postData, "file", "application/octet-stream"}};
    return Convert(client->Post(path.c_str(), ToHeaders(AllHeaders(extra)), items));
}

ApiClient::Answer ApiClient::PostRaw(const std::string& path, const std::string& body,
                                     const std::string& contentType) const {
    auto client = MakeClient(m_port, m_caPath);
    return Convert(
        client->Post(path.c_str(), ToHeaders(AllHeaders({})), body, contentType.c_str()));
}

ApiClient::Answer ApiClient::Put(const std::string& path, const std::string& body,
                                 const Headers& extra) const {
    auto client = MakeClient(m_port, m_caPath);
    return Convert(
        client->Put(path.c_str(), ToHeaders(AllHeaders(extra)), body, "application/json"));
}

base::Json ApiClient::Register() {
    SetIdentity("", "");
    auto answer = Post("/user", R"({"dummy":0})");
    if (answer.result() != 0) return nullptr;
    const auto& user = answer.json["user"];
    SetIdentity(user["user_id"].get<std::string>(), user["access_key"].get<std::string>());
    return user;
}

}  // namespace server::testing
