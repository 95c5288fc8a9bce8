#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Result.h"

namespace engine {

class WebRequestPump;

// One HTTP(S) exchange: GET, POST as multipart/form-data with exactly one binary part named
// "post_data", or PUT with a raw body. Build it, set headers, Send() it to a pump, then read
// the outcome once isDone(): the pump's Poll() finishes requests and runs their completion
// callbacks on the thread that polls (the main thread).
//
// TLS always verifies the peer's certificate chain and host name, against the system's CA
// store or, when SetCaFile() names one, against that PEM file alone. Nothing turns this off.
// Redirects are not followed: a 3xx arrives as it is, so request headers (which may carry
// credentials) never travel to a host the caller did not name.
//
// Not copyable or movable: a pump refers to its requests by address while they are in flight.
// Destroying a request in flight aborts it.
class WebRequest {
public:
    enum class Method { Get, Post, Put, Num };

    enum class Outcome {
        Pending,         // not sent, or in flight
        Success,         // an HTTP answer with a status below 400
        HttpError,       // an HTTP answer with a status of 400 or more
        TransportError,  // no HTTP answer: connection, name look-up, TLS, dropped connection
        Aborted,         // Abort() ran, or the pump went away first
        Num
    };

    struct Header {
        std::string name;
        std::string value;
    };

    using CompletedCallback = std::function<void(WebRequest& request)>;
    using BodyReceiver =
        std::function<void(std::span<const std::byte> piece, std::uint64_t announced)>;

    // The multipart part's name; the server reads the body by it.
    static constexpr std::string_view PostDataPartName = "post_data";

    static std::unique_ptr<WebRequest> Get(std::string url);
    // `postData` travels unchanged as the one part "post_data" (content type
    // application/octet-stream), also when it is empty.
    static std::unique_ptr<WebRequest> Post(std::string url, std::string postData);
    // `body` travels raw; its content type is application/octet-stream unless a
    // "Content-Type" header is set.
    static std::unique_ptr<WebRequest> Put(std::string url, std::string body);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Adds a request header; a later call with the same name (any case) replaces the value.
    // Checked by Send(): a name must be an HTTP token and a value must not hold CR, LF or NUL.
    void SetRequestHeader(std::string name, std::string value);
    // A PEM file of the certificate authorities to trust instead of the system's store.
    void SetCaFile(std::string path);
    // Runs once, from the pump's Poll(), when the request finishes (not after Abort()).
    void SetOnCompleted(CompletedCallback callback) { m_onCompleted = std::move(callback); }
    // Takes each piece of the body as it arrives, from the pump's Poll() or Wait(), in place of the
    // request, which then keeps none of it (data() stays empty): a large download is stored
    // and checked by its receiver along with the transfer. `announced` is the body's announced
    // length, 0 when unknown.
    void SetBodyReceiver(BodyReceiver receiver) { m_bodyReceiver = std::move(receiver); }
    // The room to reserve up front for a body of `announced` bytes: all of it, up to a cap,
    // since an implausible announcement is not to be trusted.
    static size_t RoomFor(std::uint64_t announced);

    // Starts the transfer. Fails (and sends nothing) on a bad header, or when the request was
    // sent before. Connection problems are not failures here: they finish the request later
    // with Outcome::TransportError.
    base::Status Send(WebRequestPump& pump);
    // Stops a request in flight at once: isDone() becomes true, the outcome Aborted, the error
    // "Request aborted", and the completion callback does not run. Does nothing otherwise.
    void Abort();

    Method method() const { return m_method; }
    const std::string& url() const { return m_url; }
    const std::vector<Header>& requestHeaders() const { return m_requestHeaders; }

    bool isSent() const { return m_sent; }
    bool isDone() const { return m_outcome != Outcome::Pending; }
    Outcome outcome() const { return m_outcome; }
    // The HTTP status of the answer; 0 when there was none.
    long responseCode() const { return m_responseCode; }
    // Empty on success; otherwise a sentence for the log (curl's reason for transport errors).
    const std::string& error() const { return m_error; }
    // A transport error because the server could not be trusted: its certificate did not verify
    // against the CA store or file, or the CA file could not be used. The player is told so
    // instead of being sent to look for a better signal.
    bool isUntrusted() const { return m_untrusted; }

    // Headers of the final answer, in arrival order.
    const std::vector<Header>& responseHeaders() const { return m_responseHeaders; }
    // Case-insensitive; nothing when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    // The answer's body bytes (so far, while in flight).
    std::span<const std::byte> data() const { return m_responseBody; }
    std::string_view text() const {
        return {reinterpret_cast<const char*>(m_responseBody.data()), m_responseBody.size()};
    }

    // 0..1: received bytes over the announced length; 1 once an answer has arrived whole;
    // 0 while the length is unknown.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const { return m_downloadedBytes; }
    // The announced length of the body; 0 when unknown.
    std::uint64_t expectedDownloadBytes() const { return m_expectedDownloadBytes; }
    std::uint64_t uploadedBytes() const { return m_uploadedBytes; }

private:
    friend class WebRequestPump;
    struct Transfer;  // the curl handle and its lists; only WebRequest.cpp knows it

    WebRequest(Method method, std::string url, std::string body);

    // Called by the pump when curl reports the transfer finished (`curlCode` is a CURLcode).
    void Finish(int curlCode);
    // The curl easy handle while a transfer exists (a CURL*), else null.
    void* easyHandle() const;
    // Called by the pump when it is destroyed first.
    void Orphan();
    void RunCompleted();

    static size_t OnBodyBytes(char* data, size_t size, size_t count, void* self);
    static size_t OnHeaderLine(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, std::int64_t downloadTotal, std::int64_t downloadNow,
                          std::int64_t uploadTotal, std::int64_t uploadNow);

    Method m_method;
    std::string m_url;
    std::string m_requestBody;
    std::string m_caFile;
    std::vector<Header> m_requestHeaders;
    CompletedCallback m_onCompleted;
    BodyReceiver m_bodyReceiver;

    std::unique_ptr<Transfer> m_transfer;
    WebRequestPump* m_pump = nullptr;
    bool m_sent = false;
    bool m_untrusted = false;

    Outcome m_outcome = Outcome::Pending;
    long m_responseCode = 0;
    std::string m_error;
    std::vector<Header> m_responseHeaders;
    std::vector<std::byte> m_responseBody;
    std::uint64_t m_downloadedBytes = 0;
    std::uint64_t m_expectedDownloadBytes = 0;
    std::uint64_t m_uploadedBytes = 0;
};

}  // namespace engine
