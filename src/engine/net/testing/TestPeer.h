#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/Result.h"
#include "engine/net/testing/TestCertificates.h"

namespace engine {

// A small HTTP/1.1 server on 127.0.0.1 for tests, with faults on demand. It reads each
// request whole (headers and a Content-Length body; a multipart/form-data body is split into
// its parts), records it, and then acts as `behaviour` says. Every answer closes its
// connection. Threads: one accepts, one per connection; the handler runs on a connection
// thread, so it must not touch the test's main-thread state without a lock.
class TestPeer {
public:
    enum class Behaviour {
        Answer,   // run the handler (default handler: 200 with body "{}")
        Fail500,  // answer 500 with a short text body
        Drop,     // close the connection without a byte of answer
        Silent,   // keep the connection open and say nothing until the client leaves or Stop()
        Num
    };

    struct Header {
        std::string name;
        std::string value;
    };

    struct Part {
        std::string name;
        std::string fileName;
        std::string contentType;
        std::string body;
    };

    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::vector<Header> headers;
        std::string body;
        std::vector<Part> parts;  // filled for multipart/form-data bodies

        // Case-insensitive; nothing when absent.
        std::optional<std::string> GetHeader(std::string_view name) const;
        bool HasHeader(std::string_view name) const { return GetHeader(name).has_value(); }
    };

    struct Response {
        int status = 200;
        std::vector<Header> headers;
        std::string body;
        // Close the connection without a byte of this answer: the handler did its work (a
        // proxy's server committed) and the client never hears of it.
        bool drop = false;
    };

    using Handler = std::function<Response(const Request&)>;

    struct Options {
        // Serve TLS with this server certificate; plain HTTP when empty.
        std::optional<TestCertificates> certificates;
    };

    // Listens on a free loopback port. Fails when the port cannot be bound or the
    // certificates cannot be loaded.
    static base::Result<std::unique_ptr<TestPeer>> Start(Options options = {});

    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    std::uint16_t port() const { return m_port; }
    // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT", no trailing slash.
    std::string origin() const;

    void SetBehaviour(Behaviour behaviour);
    void SetHandler(Handler handler);

    // Requests read whole so far, in arrival order.
    std::vector<Request> requests() const;
    size_t requestCount() const;
    // Connections accepted so far, and those still open (a silent one stays open).
    size_t connectionCount() const;
    size_t openConnectionCount() const;
    // Waits up to `timeoutMs` for the count of requests to reach `count`.
    bool WaitForRequests(size_t count, int timeoutMs) const;
    // Waits up to `timeoutMs` until no connection is open.
    bool WaitForNoOpenConnection(int timeoutMs) const;

    // Ends silent connections, stops accepting and joins every thread. Also run by the
    // destructor.
    void Stop();

private:
    class Connection;
    struct Tls;

    TestPeer() = default;
    void AcceptLoop();
    void Serve(int socket);
    Response Respond(const Request& request, Behaviour behaviour);

    int m_listenSocket = -1;
    std::uint16_t m_port = 0;
    std::unique_ptr<Tls> m_tls;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Behaviour m_behaviour = Behaviour::Answer;
    Handler m_handler;
    std::vector<Request> m_requests;
    std::vector<std::thread> m_connectionThreads;
    size_t m_connections = 0;
    size_t m_openConnections = 0;
};

}  // namespace engine
