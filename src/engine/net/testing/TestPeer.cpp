#include "engine/net/testing/TestPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

namespace engine {
namespace {

constexpr int PollIntervalMs = 50;
// Checked before each read, and one read adds at most 16 KiB, so the buffer can grow to 80 KiB
// before a client that never ends its headers is cut off.
constexpr size_t MaxHeaderBytes = 64 * 1024;
// A request that announces more than this is closed without an answer and is not recorded.
constexpr size_t MaxBodyBytes = 64 * 1024 * 1024;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Returns a view into the caller's text, so the result must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The value of `key` in a header parameter list such as `form-data; name="x"`.
std::string HeaderParameter(std::string_view value, std::string_view key) {
    // The search runs on a lowercase copy so that keys match in any case. Lower keeps the length,
    // so the position also fits `value`, from which the result is cut with its case intact.
    const std::string lower = Lower(value);
    const std::string wanted = Lower(key) + "=";
    size_t at = 0;
    while ((at = lower.find(wanted, at)) != std::string::npos) {
        // A match counts only at the start of a parameter. For key "name" in `form-data;
        // filename="a"; name="b"` the first hit is at 15, inside "filename" after an 'e', and is
        // passed over; the next, at 25, follows a space and is taken.
        if (at == 0 || lower[at - 1] == ';' || lower[at - 1] == ' ') break;
        ++at;
    }
    if (at == std::string::npos) return {};
    std::string_view rest = value.substr(at + wanted.size());
    if (!rest.empty() && rest.front() == '"') {
        rest.remove_prefix(1);
        // A missing closing quote gives npos, so the rest of the text is taken.
        return std::string(rest.substr(0, rest.find('"')));
    }
    return std::string(Trim(rest.substr(0, rest.find(';'))));
}

std::vector<TestPeer::Header> ParseHeaderLines(std::string_view block) {
    std::vector<TestPeer::Header> headers;
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find("\r\n", start);
        // The callers cut the block before the blank line, so the last header has no line break of
        // its own.
        if (end == std::string_view::npos) end = block.size();
        const std::string_view line = block.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            headers.push_back({std::string(Trim(line.substr(0, colon))),
                               std::string(Trim(line.substr(colon + 1)))});
        }
        start = end + 2;
    }
    return headers;
}

// Returns the parts read up to the first malformed spot, so broken framing gives a shorter list
// and no error. Anything before the first delimiter is ignored.
std::vector<TestPeer::Part> ParseMultipart(const std::string& body, const std::string& boundary) {
    std::vector<TestPeer::Part> parts;
    const std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter);
    while (at != std::string::npos) {
        at += delimiter.size();
        if (body.compare(at, 2, "--") == 0) break;  // closing delimiter
        if (body.compare(at, 2, "\r\n") != 0) break;
        at += 2;
        const size_t headerEnd = body.find("\r\n\r\n", at);
        if (headerEnd == std::string::npos) break;
        // Searches from the first byte of the content. For an empty part the line break of the
        // next delimiter starts right there, so next equals headerEnd + 4 and the body gets length
        // 0.
        const size_t next = body.find("\r\n" + delimiter, headerEnd + 4);
        if (next == std::string::npos) break;
        TestPeer::Part part;
        for (const auto& header :
             ParseHeaderLines(std::string_view(body).substr(at, headerEnd - at))) {
            const std::string name = Lower(header.name);
            if (name == "content-disposition") {
                part.name = HeaderParameter(header.value, "name");
                part.fileName = HeaderParameter(header.value, "filename");
            } else if (name == "content-type") {
                part.contentType = header.value;
            }
        }
        part.body = body.substr(headerEnd + 4, next - (headerEnd + 4));
        parts.push_back(std::move(part));
        // Steps over the line break only, so `at` is on the delimiter again, as the top of the
        // loop expects.
        at = next + 2;
    }
    return parts;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        default:
            return "Status";
    }
}

}  // namespace

// Owns the server context for all connections. SSL_CTX_free accepts null, so a context that was
// never made is fine here.
struct TestPeer::Tls {
    SSL_CTX* context = nullptr;
    ~Tls() { SSL_CTX_free(context); }
};

// One accepted socket, plain or TLS, read with short waits so that Stop() is noticed.
class TestPeer::Connection {
public:
    // Again means that the short wait ran out without data; the caller should look at the stop
    // flag and try again.
    enum class ReadResult { Data, Closed, Again };

    Connection(int socket, SSL_CTX* context) : m_socket(socket) {
        // 50 * 1000 = 50,000 microseconds. This field must stay below one second, so
        // PollIntervalMs has to be less than 1000.
        timeval timeout{0, PollIntervalMs * 1000};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (context != nullptr) {
            m_ssl = SSL_new(context);
            SSL_set_fd(m_ssl, m_socket);
        }
    }
    ~Connection() {
        // SSL_free sends nothing to the client, so without Shutdown() the connection just ends.
        if (m_ssl != nullptr) SSL_free(m_ssl);
        close(m_socket);
    }

    // Completes the TLS handshake (nothing to do for plain HTTP). False when the client
    // refused the certificate or left.
    bool Handshake(const std::atomic<bool>& stopping) {
        if (m_ssl == nullptr) return true;
        while (!stopping) {
            const int result = SSL_accept(m_ssl);
            if (result == 1) return true;
            const int error = SSL_get_error(m_ssl, result);
            // A receive timeout appears as WANT_READ, in which case SSL_accept is called again and
            // carries on where it left off.
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return false;
        }
        return false;
    }

    // Appends at most one chunk of 16 KiB to `into` and leaves what is already there untouched.
    ReadResult Read(std::string& into) {
        char buffer[16 * 1024];
        if (m_ssl != nullptr) {
            const int count = SSL_read(m_ssl, buffer, sizeof buffer);
            if (count > 0) {
                into.append(buffer, static_cast<size_t>(count));
                return ReadResult::Data;
            }
            const int error = SSL_get_error(m_ssl, count);
            if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
                // SSL_get_error also looks at this thread's error queue, so old entries could make
                // a later timeout look like a failure.
                ERR_clear_error();
                return ReadResult::Again;
            }
            return ReadResult::Closed;
        }
        const ssize_t count = recv(m_socket, buffer, sizeof buffer, 0);
        if (count > 0) {
            into.append(buffer, static_cast<size_t>(count));
            return ReadResult::Data;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return ReadResult::Again;
        }
        // Covers an orderly end (0 bytes) as well as real socket errors; callers give up in both
        // cases.
        return ReadResult::Closed;
    }

    bool Write(std::string_view data) {
        // A call may take only part of the data, so the loop goes on with the rest.
        while (!data.empty()) {
            const int count =
                m_ssl != nullptr
                    ? SSL_write(m_ssl, data.data(), static_cast<int>(data.size()))
                    : static_cast<int>(send(m_socket, data.data(), data.size(), MSG_NOSIGNAL));
            if (count <= 0) return false;
            data.remove_prefix(static_cast<size_t>(count));
        }
        return true;
    }

    // Reads until `size` bytes are buffered; false when the client left or Stop() ran.
    bool ReadUntilSize(std::string& buffer, size_t size, const std::atomic<bool>& stopping) {
        // The buffer may end up longer than `size`, since a read takes whatever has arrived.
        // Callers cut out the part they need.
        while (buffer.size() < size) {
            if (stopping) return false;
            if (Read(buffer) == ReadResult::Closed) return false;
        }
        return true;
    }

    void Shutdown() {
        // Tells the client that the TLS stream ended on purpose, before the socket itself is shut
        // down.
        if (m_ssl != nullptr) SSL_shutdown(m_ssl);
        shutdown(m_socket, SHUT_RDWR);
    }

private:
    int m_socket;
    SSL* m_ssl = nullptr;
};

// Names are compared without regard to case. If a header occurs twice, the first one wins.
std::optional<std::string> TestPeer::Request::GetHeader(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const auto& header : headers) {
        if (Lower(header.name) == wanted) return header.value;
    }
    return std::nullopt;
}

base::Result<std::unique_ptr<TestPeer>> TestPeer::Start(Options options) {
    // Held by a smart pointer from the start: on an early return the destructor runs Stop(), which
    // finds no thread to join yet.
    std::unique_ptr<TestPeer> peer(new TestPeer());
    if (options.certificates) {
        peer->m_tls = std::make_unique<Tls>();
        peer->m_tls->context = SSL_CTX_new(TLS_server_method());
        // A memory BIO made this way reads straight from the string, so `options` has to stay
        // alive until both PEM texts are parsed.
        BIO* certificateBio =
            BIO_new_mem_buf(options.certificates->serverCertificatePem.data(),
                            static_cast<int>(options.certificates->serverCertificatePem.size()));
        BIO* keyBio = BIO_new_mem_buf(options.certificates->serverKeyPem.data(),
                                      static_cast<int>(options.certificates->serverKeyPem.size()));
        X509* certificate = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
        EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        BIO_free(certificateBio);
        BIO_free(keyBio);
        const bool loaded = certificate != nullptr && key != nullptr &&
                            SSL_CTX_use_certificate(peer->m_tls->context, certificate) == 1 &&
                            SSL_CTX_use_PrivateKey(peer->m_tls->context, key) == 1;
        // The context took its own references, so the local ones are released whether or not
        // loading succeeded. Both free functions accept null.
        X509_free(certificate);
        EVP_PKEY_free(key);
        if (!loaded)
            return base::Error::Make(base::Error::Code::BadData,
                                     "TestPeer: cannot load certificate");
    }

    peer->m_listenSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (peer->m_listenSocket < 0)
        return base::Error::Make(base::Error::Code::IoError, "TestPeer: socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several peers can run side by side. getsockname
    // then reads back the port that origin() reports.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(peer->m_listenSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(peer->m_listenSocket, 64) != 0 ||
        getsockname(peer->m_listenSocket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return base::Error::Make(base::Error::Code::IoError,
                                 std::string("TestPeer: cannot listen: ") + std::strerror(errno));
    }
    peer->m_port = ntohs(address.sin_port);
    // Started last, when the socket, port and context are set, as the thread uses them without a
    // lock. The raw pointer stays valid when the unique_ptr moves, because the object itself does
    // not, and Stop() joins the thread before the object dies.
    peer->m_acceptThread = std::thread([raw = peer.get()] { raw->AcceptLoop(); });
    return peer;
}

TestPeer::~TestPeer() { Stop(); }

std::string TestPeer::origin() const {
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

// A connection reads the behaviour once, when its request is recorded, so a change affects only
// requests recorded after it.
void TestPeer::SetBehaviour(Behaviour behaviour) {
    std::lock_guard lock(m_mutex);
    m_behaviour = behaviour;
}

void TestPeer::SetHandler(Handler handler) {
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

// Returns a copy, so the caller can go through it while connection threads add more.
std::vector<TestPeer::Request> TestPeer::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

size_t TestPeer::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

size_t TestPeer::connectionCount() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
}

size_t TestPeer::openConnectionCount() const {
    std::lock_guard lock(m_mutex);
    return m_openConnections;
}

bool TestPeer::WaitForRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    // Checks the count before it sleeps, so requests that came in earlier also satisfy it. False
    // means that the time ran out.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_requests.size() >= count; });
}

// Returns true at once when no connection has been accepted yet, so a caller first has to know
// that one was.
bool TestPeer::WaitForNoOpenConnection(int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_openConnections == 0; });
}

void TestPeer::Stop() {
    // Only the first call does the work, so the destructor may follow an explicit Stop().
    if (m_stopping.exchange(true)) return;
    // The accept thread goes first; after that nothing adds to the list of connection threads.
    if (m_acceptThread.joinable()) m_acceptThread.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        // The threads are joined outside the lock, because each needs m_mutex to record its
        // request and to lower the open count. Joining with the lock held would deadlock.
        threads.swap(m_connectionThreads);
    }
    for (auto& thread : threads) thread.join();
    if (m_listenSocket >= 0) close(m_listenSocket);
    m_listenSocket = -1;
}

void TestPeer::AcceptLoop() {
    while (!m_stopping) {
        pollfd waiting{m_listenSocket, POLLIN, 0};
        // Handles a timeout and an interrupted call alike: go round again and look at the stop
        // flag.
        if (poll(&waiting, 1, PollIntervalMs) <= 0) continue;
        const int socket = accept4(m_listenSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        // The lock is held until the thread is stored, so the count goes up before Serve can lower
        // it; the other way round the unsigned count would wrap below zero.
        std::lock_guard lock(m_mutex);
        ++m_connections;
        ++m_openConnections;
        m_connectionThreads.emplace_back([this, socket] { Serve(socket); });
    }
}

void TestPeer::Serve(int socket) {
    // OpenSSL writes with plain send(): a client that hung up must give EPIPE, not kill the
    // test program. A signal blocked here stays pending on this thread and dies with it.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    {
        // The inner block ends before the count is lowered, so the socket is already closed when a
        // waiter hears of no open connection.
        Connection connection(socket, m_tls ? m_tls->context : nullptr);
        // A lambda called on the spot: each return inside ends the conversation but still reaches
        // the closing and counting below.
        [&] {
            if (!connection.Handshake(m_stopping)) return;

            std::string buffer;
            size_t headerEnd;
            while ((headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
                if (m_stopping || buffer.size() > MaxHeaderBytes) return;
                if (connection.Read(buffer) == Connection::ReadResult::Closed) return;
            }

            Request request;
            // A view into `buffer`, which may move when the body is read. Method, target and
            // headers are therefore copied out before ReadUntilSize.
            const std::string_view head(buffer.data(), headerEnd);
            const size_t lineEnd = head.find("\r\n");
            const std::string_view requestLine = head.substr(0, lineEnd);
            const size_t firstSpace = requestLine.find(' ');
            const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
            request.method = std::string(requestLine.substr(0, firstSpace));
            // For "GET /time?x=1 HTTP/1.1" the spaces are at 3 and 13, so the target starts at 4
            // and has 13 - 3 - 1 = 9 characters.
            request.target =
                std::string(requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1));
            // A request without headers has no line break left in `head`, as it was cut at the
            // first one.
            if (lineEnd != std::string_view::npos) {
                request.headers = ParseHeaderLines(head.substr(lineEnd + 2));
            }

            // Bodies are framed by Content-Length alone, so a chunked one is refused. This return
            // comes before the recording, so such a request is not counted.
            if (request.GetHeader("transfer-encoding")) {
                connection.Write(
                    "HTTP/1.1 501 Not Implemented\r\nContent-Length: 0\r\n"
                    "Connection: close\r\n\r\n");
                return;
            }
            size_t contentLength = 0;
            if (auto length = request.GetHeader("content-length")) {
                contentLength = std::strtoull(length->c_str(), nullptr, 10);
            }
            if (contentLength > MaxBodyBytes) return;
            // A client that sent this header may hold its body back until it gets the interim
            // answer, so it has to go out before the body is read.
            if (Lower(request.GetHeader("expect").value_or("")) == "100-continue") {
                connection.Write("HTTP/1.1 100 Continue\r\n\r\n");
            }
            // Counts from the start of the buffer: a head of 100 bytes with Content-Length 2 needs
            // 100 + 4 + 2 = 106 bytes, some of which may have come with the headers.
            if (!connection.ReadUntilSize(buffer, headerEnd + 4 + contentLength, m_stopping)) {
                return;
            }
            request.body = buffer.substr(headerEnd + 4, contentLength);
            const std::string contentType = request.GetHeader("content-type").value_or("");
            if (Lower(contentType).starts_with("multipart/form-data")) {
                request.parts =
                    ParseMultipart(request.body, HeaderParameter(contentType, "boundary"));
            }

            Behaviour behaviour;
            {
                std::lock_guard lock(m_mutex);
                // Recorded before the behaviour is acted on, so dropped and unanswered requests
                // are counted too.
                m_requests.push_back(request);
                behaviour = m_behaviour;
            }
            m_changed.notify_all();

            switch (behaviour) {
                case Behaviour::Drop:
                    // Leaving closes the socket without a byte of answer, which the client sees as
                    // a transport failure.
                    return;
                case Behaviour::Silent: {
                    std::string ignored;
                    // Keeps reading and throws the data away, because only a read shows that the
                    // client hung up.
                    while (!m_stopping) {
                        if (connection.Read(ignored) == Connection::ReadResult::Closed) return;
                        ignored.clear();
                    }
                    return;
                }
                case Behaviour::Answer:
                case Behaviour::Fail500:
                case Behaviour::Num:
                    break;
            }
            const Response response = Respond(request, behaviour);
            if (response.drop) return;
            std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                              ReasonPhrase(response.status) + "\r\n";
            // Headers from the handler come first. Content-Length and Connection are added below
            // for each answer, so a handler must not set them itself.
            for (const auto& header : response.headers) {
                out += header.name + ": " + header.value + "\r\n";
            }
            out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            out += "Connection: close\r\n\r\n";
            out += response.body;
            // Shut down in order only when the whole answer was written; otherwise the destructor
            // just closes the socket.
            if (connection.Write(out)) connection.Shutdown();
        }();
    }
    {
        std::lock_guard lock(m_mutex);
        --m_openConnections;
    }
    m_changed.notify_all();
}

TestPeer::Response TestPeer::Respond(const Request& request, Behaviour behaviour) {
    if (behaviour == Behaviour::Fail500) {
        return Response{500, {{"Content-Type", "text/plain"}}, "injected failure"};
    }
    Handler handler;
    {
        std::lock_guard lock(m_mutex);
        // Copied under the lock and called outside it, so a handler may use the peer's own methods
        // without a deadlock. Connections can run it at the same time, so state it shares needs
        // its own protection.
        handler = m_handler;
    }
    if (handler) return handler(request);
    return Response{200, {{"Content-Type", "application/json"}}, "{}"};
}

}  // namespace engine
