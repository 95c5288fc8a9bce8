#pragma once

// Test support, header only: a TLS front for the real server that forwards every request and,
// when told, keeps the answer of a matching request from the client after the server has
// handled it, as a connection lost on the way back would, or answers a matching request itself
// without passing it on (a refusal the server did not make).

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/net/testing/TestCertificates.h"
#include "engine/net/testing/TestPeer.h"
#include "game/testing/LocalServer.h"

namespace game::testing {

class DroppingProxy {
public:
    // Serves TLS on a free loopback port with a CA file of its own under `folder`, in front of
    // `server`, which must speak plain HTTP (started with "--insecure-http").
    DroppingProxy(const std::filesystem::path& folder, const LocalServer& server)
        : m_serverOrigin(server.origin()), m_serverPort(PortOf(server.origin())) {
        std::filesystem::create_directories(folder);
        auto certificates = engine::TestCertificates::Make();
        if (!certificates.ok()) return;
        m_caFile = (folder / "proxy-ca.pem").string();
        if (!certificates->WriteCaFile(m_caFile).ok()) return;
        engine::TestPeer::Options options;
        options.certificates = std::move(certificates).value();
        auto started = engine::TestPeer::Start(std::move(options));
        if (!started.ok()) return;
        m_peer = std::move(started).value();
        m_peer->SetHandler(
            [this](const engine::TestPeer::Request& request) { return Forward(request); });
    }

    bool ok() const { return m_peer != nullptr && m_serverPort != 0; }
    std::string origin() const { return m_peer ? m_peer->origin() : std::string(); }
    const std::string& caFile() const { return m_caFile; }

    // The next `count` requests of `method` whose path starts with `pathPrefix` reach the
    // server, and their answers are dropped.
    void DropAnswers(const std::string& method, const std::string& pathPrefix, int count = 1) {
        std::lock_guard lock(m_mutex);
        m_dropMethod = method;
        m_dropPrefix = pathPrefix;
        m_dropsLeft = count;
    }
    // The next `count` requests of `method` to `pathPrefix…` get `body` (with status 200) and
    // never reach the server.
    void ReplaceAnswers(const std::string& method, const std::string& pathPrefix, std::string body,
                        int count = 1) {
        std::lock_guard lock(m_mutex);
        m_replaceMethod = method;
        m_replacePrefix = pathPrefix;
        m_replaceBody = std::move(body);
        m_replacementsLeft = count;
    }
    int answersDropped() const {
        std::lock_guard lock(m_mutex);
        return m_dropped;
    }
    // The requests of `method` to `pathPrefix…` forwarded so far, dropped ones included.
    int Forwarded(const std::string& method, const std::string& pathPrefix) const {
        std::lock_guard lock(m_mutex);
        int count = 0;
        for (const auto& [seenMethod, target] : m_forwarded) {
            if (seenMethod == method && target.rfind(pathPrefix, 0) == 0) ++count;
        }
        return count;
    }
    // The Idempotency-Key of every forwarded request that had one, in order.
    std::vector<std::string> keys() const {
        std::lock_guard lock(m_mutex);
        return m_keys;
    }

private:
    static std::uint16_t PortOf(const std::string& origin) {
        const auto colon = origin.rfind(':');
        return colon == std::string::npos
                   ? 0
                   : static_cast<std::uint16_t>(std::stoi(origin.substr(colon + 1)));
    }

    engine::TestPeer::Response Forward(const engine::TestPeer::Request& request) {
        bool drop = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_replacementsLeft > 0 && request.method == m_replaceMethod &&
                request.target.rfind(m_replacePrefix, 0) == 0) {
                --m_replacementsLeft;
                engine::TestPeer::Response replaced;
                replaced.headers.push_back({"Content-Type", "application/json"});
                replaced.body = m_replaceBody;
                return replaced;
            }
            m_forwarded.emplace_back(request.method, request.target);
            if (auto key = request.GetHeader("Idempotency-Key")) m_keys.push_back(*key);
            if (m_dropsLeft > 0 && request.method == m_dropMethod &&
                request.target.rfind(m_dropPrefix, 0) == 0) {
                --m_dropsLeft;
                ++m_dropped;
                drop = true;
            }
        }
        engine::TestPeer::Response response = Exchange(request);
        // The server names itself as the access point: the client is to come back here.
        for (size_t at; (at = response.body.find(m_serverOrigin)) != std::string::npos;) {
            response.body.replace(at, m_serverOrigin.size(), origin());
        }
        response.drop = drop;
        return response;
    }

    // One plain HTTP/1.1 exchange with the server, read to the connection's close.
    engine::TestPeer::Response Exchange(const engine::TestPeer::Request& request) const {
        engine::TestPeer::Response response;
        response.status = 502;
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket < 0) return response;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_serverPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(socket);
            return response;
        }
        std::string out = request.method + " " + request.target + " HTTP/1.1\r\n";
        for (const auto& header : request.headers) {
            const std::string name = Lower(header.name);
            if (name == "connection" || name == "content-length") continue;
            out += header.name + ": " + header.value + "\r\n";
        }
        out += "Content-Length: " + std::to_string(request.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n" + request.body;
        for (size_t sent = 0; sent < out.size();) {
            const ssize_t n = ::send(socket, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        std::string in;
        char buffer[4096];
        for (ssize_t n; (n = ::recv(socket, buffer, sizeof buffer, 0)) > 0;) in.append(buffer, n);
        ::close(socket);
        const auto headerEnd = in.find("\r\n\r\n");
        const auto space = in.find(' ');
        if (headerEnd == std::string::npos || space == std::string::npos) return response;
        response.status = std::stoi(in.substr(space + 1, 3));
        size_t line = in.find("\r\n") + 2;
        while (line < headerEnd) {
            const size_t next = in.find("\r\n", line);
            const std::string header = in.substr(line, next - line);
            const auto colon = header.find(':');
            if (colon != std::string::npos) {
                const std::string name = Lower(header.substr(0, colon));
                // The peer writes its own length and closes its own connection.
                if (name != "content-length" && name != "connection" &&
                    name != "transfer-encoding") {
                    response.headers.push_back(
                        {header.substr(0, colon),
                         header.substr(header.find_first_not_of(' ', colon + 1))});
                }
            }
            line = next + 2;
        }
        response.body = in.substr(headerEnd + 4);
        return response;
    }

    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    std::string m_serverOrigin;
    std::uint16_t m_serverPort = 0;
    std::string m_caFile;
    mutable std::mutex m_mutex;
    std::string m_dropMethod;
    std::string m_dropPrefix;
    int m_dropsLeft = 0;
    std::string m_replaceMethod;
    std::string m_replacePrefix;
    std::string m_replaceBody;
    int m_replacementsLeft = 0;
    int m_dropped = 0;
    std::vector<std::pair<std::string, std::string>> m_forwarded;
    std::vector<std::string> m_keys;
    // Last, so that it stops its threads before the state they use goes.
    std::unique_ptr<engine::TestPeer> m_peer;
};

}  // namespace game::testing
