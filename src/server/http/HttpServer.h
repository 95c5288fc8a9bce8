#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "base/Result.h"
#include "server/http/HttpMessage.h"

namespace server {

// The HTTPS (or, behind a TLS-terminating proxy, plain HTTP) front. Every request of every
// method and path goes to one handler; only bodies over the size limit are refused here (413).
// Connections are served by a pool of threads, one connection per thread while it is kept alive.
class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    struct Options {
        std::string host = "127.0.0.1";
        int port = 50002;               // 0: any free port
        std::string certPath, keyPath;  // both empty: plain HTTP
        size_t threads = 128;
        size_t maxBodyBytes = 1024 * 1024;
        // Each kept-alive connection holds one pool thread, so idle ones are let go soon.
        int keepAliveSeconds = 5;
    };

    // `malformed` answers requests the HTTP library could not take apart (a broken multipart
    // body, say), so that they too get an answer of our own instead of its bare HTTP 400.
    static base::Result<std::unique_ptr<HttpServer>> Create(const Options& options, Handler handler,
                                                            Handler malformed = nullptr);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; returns the real port.
    base::Result<int> Bind();
    // Serves until Stop(); returns false when serving failed.
    bool Run();
    // Safe from any thread, also before Run(). New connections are refused at once; requests
    // being answered get their answers, and connections idle between requests are closed, so
    // Run returns as soon as the last answer is written.
    void Stop();
    bool isTls() const;

private:
    struct Impl;
    explicit HttpServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace server
