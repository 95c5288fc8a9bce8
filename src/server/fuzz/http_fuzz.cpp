// Sends raw bytes as one HTTP request to the real HTTP front on loopback (plain HTTP), in front
// of the same API: request lines, headers, chunked and multipart bodies as the HTTP library
// takes them apart, and the conversion into our requests.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include "server/fuzz/FuzzWorld.h"
#include "server/http/HttpServer.h"

namespace server::fuzz {
namespace {

struct FrontDoor {
    std::unique_ptr<HttpServer> server;
    int port = 0;
};

// The front is never freed, because the detached thread uses the server until the process ends.
FrontDoor& Front() {
    static FrontDoor* front = [] {
        auto* made = new FrontDoor();
        Api& api = FuzzWorld::Get().api();
        HttpServer::Options options;
        // With port 0 the system picks a free port, so runs side by side do not collide; Bind
        // returns the number.
        options.port = 0;
        options.threads = 4;
        options.keepAliveSeconds = 1;
        auto server = HttpServer::Create(
            options, [&api](const HttpRequest& request) { return api.Handle(request); },
            [&api](const HttpRequest& request) { return api.HandleMalformed(request); });
        if (!server) std::abort();
        made->server = std::move(server).value();
        // Binding before the thread starts makes the port known here, and a connection made before
        // Run accepts waits in the listen queue.
        auto port = made->server->Bind();
        if (!port) std::abort();
        made->port = *port;
        std::thread([server = made->server.get()] { server->Run(); }).detach();
        return made;
    }();
    return *front;
}

}  // namespace

// The server runs in this same process, so a crash in it ends the fuzzing run. Socket errors are
// not findings, and the result is 0 either way.
int HttpInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzWorld::Get().Personalise(
        std::string_view(reinterpret_cast<const char*>(data), size));
    const int port = Front().port;
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0) return 0;
    // Two seconds for each blocking send or receive, so an input that leaves the server waiting
    // cannot stall the run.
    timeval limit{2, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        size_t sent = 0;
        while (sent < text.size()) {
            // The server may close before it has read everything. MSG_NOSIGNAL turns that into an
            // error return, where SIGPIPE would end the process.
            const ssize_t n = ::send(socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::shutdown(socket, SHUT_WR);
        // The answer is read and dropped until the server closes or the time limit passes, so the
        // socket stays open while the request is handled.
        char buffer[4096];
        while (::recv(socket, buffer, sizeof buffer, 0) > 0) {
        }
    }
    ::close(socket);
    return 0;
}

}  // namespace server::fuzz

#ifdef TOBIRUNE_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return server::fuzz::HttpInput(data, size);
}
#endif
