#include "server/http/HttpServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <cctype>
#include <fstream>

namespace server {

struct HttpServer::Impl {
    Options options;
    Handler handler;
    Handler malformed;
    std::unique_ptr<httplib::Server> server;
    std::atomic<int> listenSocket{-1};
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
    // Each kept-alive connection holds one pool thread, so idle ones are let go soon.
    server.set_keep_alive_timeout(5);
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
    // Requests without a body are answered before the library's pattern routing.
    server.set_pre_routing_handler(
        [raw](const httplib::Request& request, httplib::Response& response) {
            if (request.method != "GET") return httplib::Server::HandlerResponse::Unhandled;
            Answer(raw->handler(Convert(request)), response);
            return httplib::Server::HandlerResponse::Handled;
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
        return base::Error::Make(
            base::Error::Code::IoError,
            "cannot listen on " + options.host + ":" + std::to_string(options.port));
    }
    if (m_impl->listenSocket >= 0) ::listen(m_impl->listenSocket, SOMAXCONN);
    return port;
}

bool HttpServer::Run() { return m_impl->server->listen_after_bind(); }

void HttpServer::Stop() {
    if (m_impl && m_impl->server) m_impl->server->stop();
}

bool HttpServer::isTls() const { return !m_impl->options.certPath.empty(); }

}  // namespace server
