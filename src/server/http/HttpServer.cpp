#include "server/http/HttpServer.h"

#include <httplib.h>

#include <dirent.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

namespace server {

struct HttpServer::Impl {
    Options options;
    Handler handler;
    Handler malformed;
    std::unique_ptr<httplib::Server> server;
    std::atomic<int> listenSocket{-1};
    std::atomic<int> boundPort{0};
    // Connections (peer address and port) from the start of a request's handling until its
    // answer is written; Stop leaves them to finish.
    std::mutex busyMutex;
    std::set<std::pair<std::string, int>> busy;
};

namespace {
HttpRequest Convert(const httplib::Request& request) {
    HttpRequest converted;
    converted.method = request.method;
    converted.path = request.path;
    converted.remoteAddress = request.remote_addr;
    for (const auto& [name, value] : request.headers) {
        std::string lower = name;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        converted.headers.emplace(std::move(lower), value);
    }
    for (const auto& [name, value] : request.params) converted.query.emplace(name, value);
    converted.body = request.body;
    if (request.has_file("post_data"))
        converted.postData = request.get_file_value("post_data").content;
    return converted;
}

// Why binding HOST:PORT fails, in the system's words: the library only says that it failed, so
// the same bind is tried once more on a socket of our own.
std::string BindFailureReason(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int code = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); code != 0) {
        return ::gai_strerror(code);
    }
    std::string reason = "the address cannot be bound";
    for (addrinfo* at = found; at; at = at->ai_next) {
        const int probe = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC, at->ai_protocol);
        if (probe < 0) {
            reason = std::strerror(errno);
            continue;
        }
        int yes = 1;
        ::setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        const int bound = ::bind(probe, at->ai_addr, at->ai_addrlen);
        const int error = errno;
        ::close(probe);
        if (bound == 0) continue;
        reason = std::strerror(error);
        if (error == EADDRINUSE) reason += " (is another server running there?)";
        if (error == EACCES) reason += " (ports below 1024 need privileges)";
        break;
    }
    ::freeaddrinfo(found);
    return reason;
}

// The peer of a TCP connection accepted on `port` (numeric address and port, as the library
// names it in requests), or nothing for any other descriptor.
std::optional<std::pair<std::string, int>> PeerOfConnection(int fd, int port) {
    int type = 0;
    socklen_t length = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) {
        return std::nullopt;
    }
    int listening = 0;
    length = sizeof listening;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || listening) {
        return std::nullopt;
    }
    sockaddr_storage address{};
    length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return std::nullopt;
    }
    char service[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, nullptr, 0, service,
                      sizeof service, NI_NUMERICSERV) != 0 ||
        std::atoi(service) != port) {
        return std::nullopt;
    }
    length = sizeof address;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return std::nullopt;
    }
    char host[NI_MAXHOST];
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                      sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return std::nullopt;
    }
    return std::make_pair(std::string(host), std::atoi(service));
}

// Ends the reading side of every connection accepted on `port` that is idle between requests:
// it then sees its end at once instead of after the keep-alive time-out (which the library
// waits out before its threads can be joined). Busy connections end after their answer, as the
// library takes no new request once it stopped listening.
void EndIdleConnections(int port, const std::set<std::pair<std::string, int>>& busy) {
    DIR* folder = ::opendir("/proc/self/fd");
    if (!folder) return;
    while (const dirent* entry = ::readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == ::dirfd(folder)) continue;
        const auto peer = PeerOfConnection(static_cast<int>(fd), port);
        if (peer && !busy.count(*peer)) ::shutdown(static_cast<int>(fd), SHUT_RD);
    }
    ::closedir(folder);
}

void Answer(const HttpResponse& response, httplib::Response& out) {
    out.status = response.status;
    if (response.filePath.empty()) {
        out.set_content(response.body, response.contentType.c_str());
        return;
    }
    auto file = std::make_shared<std::ifstream>(response.filePath, std::ios::binary);
    file->seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(file->tellg());
    file->seekg(0);
    out.set_content_provider(
        size, response.contentType.c_str(),
        [file](size_t offset, size_t length, httplib::DataSink& sink) {
            char buffer[64 * 1024];
            file->seekg(static_cast<std::streamoff>(offset));
            file->read(buffer, static_cast<std::streamsize>(std::min(length, sizeof buffer)));
            const auto got = file->gcount();
            if (got <= 0) return false;
            return sink.write(buffer, static_cast<size_t>(got));
        });
}
}  // namespace

base::Result<std::unique_ptr<HttpServer>> HttpServer::Create(const Options& options,
                                                             Handler handler, Handler malformed) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->handler = std::move(handler);
    impl->malformed = std::move(malformed);
    if (!options.certPath.empty()) {
        auto tls =
            std::make_unique<httplib::SSLServer>(options.certPath.c_str(), options.keyPath.c_str());
        if (!tls->is_valid()) {
            return base::Error::Make(base::Error::Code::BadData,
                                     "cannot load the TLS certificate or key");
        }
        impl->server = std::move(tls);
    } else {
        impl->server = std::make_unique<httplib::Server>();
    }
    auto& server = *impl->server;
    const size_t threads = options.threads;
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_payload_max_length(options.maxBodyBytes);
    // Headers and body leave in separate writes; without this Nagle holds the body back.
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(100000);
    server.set_keep_alive_timeout(options.keepAliveSeconds);
    server.set_read_timeout(30);
    server.set_write_timeout(30);
    Impl* raw = impl.get();
    // The library listens with a backlog of 5, which drops connection bursts (the client then
    // waits a second to retry). The socket is remembered here so Bind can raise it.
    server.set_socket_options([raw](int socket) {
        // SO_REUSEADDR only: a second server on a taken port must fail, not share it.
        int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        raw->listenSocket = socket;
    });
    auto route = [raw](const httplib::Request& request, httplib::Response& response) {
        Answer(raw->handler(Convert(request)), response);
    };
    // Requests without a body are answered before the library's pattern routing. Every request
    // passes here first, so this is where its connection becomes busy; the logger runs once the
    // answer is written.
    server.set_pre_routing_handler(
        [raw](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(raw->busyMutex);
                raw->busy.emplace(request.remote_addr, request.remote_port);
            }
            if (request.method != "GET") return httplib::Server::HandlerResponse::Unhandled;
            Answer(raw->handler(Convert(request)), response);
            return httplib::Server::HandlerResponse::Handled;
        });
    server.set_logger([raw](const httplib::Request& request, const httplib::Response&) {
        std::lock_guard lock(raw->busyMutex);
        raw->busy.erase({request.remote_addr, request.remote_port});
    });
    server.Get(".*", route);
    server.Post(".*", route);
    server.Put(".*", route);
    server.Delete(".*", route);
    server.Patch(".*", route);
    // The library's own refusals carry no body; ours (content paths) do and stay as they are.
    server.set_error_handler(httplib::Server::HandlerWithResponse(
        [raw](const httplib::Request& request, httplib::Response& response) {
            if (response.status != 400 || !response.body.empty() || !raw->malformed) {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            Answer(raw->malformed(Convert(request)), response);
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
            response.status = 500;
            response.set_content("", "text/plain");
        });
    return std::unique_ptr<HttpServer>(new HttpServer(std::move(impl)));
}

HttpServer::HttpServer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

HttpServer::~HttpServer() { Stop(); }

base::Result<int> HttpServer::Bind() {
    const auto& options = m_impl->options;
    int port = options.port;
    if (port == 0) {
        port = m_impl->server->bind_to_any_port(options.host.c_str());
        if (port < 0) port = -1;
    } else if (!m_impl->server->bind_to_port(options.host.c_str(), port)) {
        port = -1;
    }
    if (port <= 0) {
        return base::Error::Make(base::Error::Code::IoError,
                                 "cannot listen on " + options.host + ":" +
                                     std::to_string(options.port) + ": " +
                                     BindFailureReason(options.host, options.port));
    }
    if (m_impl->listenSocket >= 0) ::listen(m_impl->listenSocket, SOMAXCONN);
    m_impl->boundPort = port;
    return port;
}

bool HttpServer::Run() { return m_impl->server->listen_after_bind(); }

void HttpServer::Stop() {
    if (!m_impl || !m_impl->server) return;
    m_impl->server->stop();
    if (const int port = m_impl->boundPort.exchange(0); port > 0) {
        std::lock_guard lock(m_impl->busyMutex);
        EndIdleConnections(port, m_impl->busy);
    }
}

bool HttpServer::isTls() const { return !m_impl->options.certPath.empty(); }

}  // namespace server
