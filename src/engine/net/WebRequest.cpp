/*
 * Carries one HTTP exchange over a libcurl easy handle. Send() checks the headers, sets up the
 * handle and passes it to a WebRequestPump, which drives it; meanwhile curl calls the static
 * callbacks, which find the request through their `self` pointer and store headers, body and byte
 * counts. When the transfer ends, the pump calls Finish() to settle the outcome and free the
 * handle, and later RunCompleted() to run the caller's callback. Abort(), Orphan() and the
 * destructor are the early ways out, and m_pump tells whether a pump may still hold this request's
 * address.
 */
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

#include "engine/net/WebRequestPump.h"

namespace engine {
namespace {

// The most a body's announced length reserves up front.
constexpr std::uint64_t MaximumReservedBodyBytes = 64 * 1024 * 1024;

// The sizes are compared first because std::equal reads as many characters from `b` as `a` has.
// The lambda takes unsigned char since std::tolower is undefined for negative values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// RFC 9110 token characters.
bool IsToken(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) !=
                                      std::string_view::npos;
    });
}

bool IsSafeValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    // A CR or LF inside a value would let it start a header line of its own.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

// Owns what curl needs for the length of one transfer. The handle keeps plain pointers to the
// header list, the mime tree and errorBuffer, so the handle is cleaned up first and those go after
// it. It must already be out of the pump's multi handle by then.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (mime != nullptr) curl_mime_free(mime);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::unique_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url), {}));
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string postData) {
    return std::unique_ptr<WebRequest>(
        new WebRequest(Method::Post, std::move(url), std::move(postData)));
}

std::unique_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
    return std::unique_ptr<WebRequest>(
        new WebRequest(Method::Put, std::move(url), std::move(body)));
}

WebRequest::WebRequest(Method method, std::string url, std::string body)
    : m_method(method), m_url(std::move(url)), m_requestBody(std::move(body)) {}

// Members are still alive while this body runs, so the pump can read easyHandle() to detach it
// before m_transfer frees it.
WebRequest::~WebRequest() {
    if (m_pump != nullptr) m_pump->Remove(*this);
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    for (auto& header : m_requestHeaders) {
        if (EqualsIgnoringCase(header.name, name)) {
            header.value = std::move(value);
            return;
        }
    }
    m_requestHeaders.push_back({std::move(name), std::move(value)});
}

void WebRequest::SetCaFile(std::string path) { m_caFile = std::move(path); }

// m_sent and m_pump are set only once the pump has accepted the request, so a Send() that failed
// may be tried again, for instance after correcting a header.
base::Status WebRequest::Send(WebRequestPump& pump) {
    if (m_sent)
        return base::Error::Make(base::Error::Code::InvalidArgument,
                                 "WebRequest sent twice: " + m_url);
    for (const auto& header : m_requestHeaders) {
        if (!IsToken(header.name) || !IsSafeValue(header.value)) {
            return base::Error::Make(base::Error::Code::InvalidArgument,
                                     "WebRequest: malformed header \"" + header.name + "\"");
        }
    }

    auto transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return base::Error::Make(base::Error::Code::Unknown, "curl_easy_init failed");
    // Owned from here on, so each later return frees the handle.
    transfer->easy = easy;

    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    // The pump gets this pointer back through CURLINFO_PRIVATE to tell which request a finished
    // handle belongs to.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    // Keeps curl from using signals, which act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A URL with another scheme, such as "file:", ends as a transport error.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_caFile.empty()) {
        // That file alone: the built-in CA folder would otherwise be trusted as well.
        curl_easy_setopt(easy, CURLOPT_CAINFO, m_caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::OnBodyBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WebRequest::OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // Curl calls the progress function only when NOPROGRESS is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequest::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);

    bool hasContentType = false;
    for (const auto& header : m_requestHeaders) {
        hasContentType = hasContentType || EqualsIgnoringCase(header.name, "Content-Type");
        // An empty value needs the semicolon: "X-Flag;" sends the header without a value, while
        // "X-Flag:" would tell curl to leave the header out.
        const std::string line = header.value.empty() ? header.name + ";"  // curl's form for ""
                                                      : header.name + ": " + header.value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // Send bodies at once instead of waiting for "100 Continue".
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");

    switch (m_method) {
        case Method::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case Method::Post: {
            transfer->mime = curl_mime_init(easy);
            curl_mimepart* part = curl_mime_addpart(transfer->mime);
            curl_mime_name(part, std::string(PostDataPartName).c_str());
            // Curl copies the bytes into the part here, with an explicit size, so NUL bytes in the
            // data survive.
            curl_mime_data(part, m_requestBody.data(), m_requestBody.size());
            curl_mime_filename(part, "file.dat");
            curl_mime_type(part, "application/octet-stream");
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
            break;
        }
        case Method::Put:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            // Curl keeps this pointer without copying, so m_requestBody must stay unchanged until
            // the transfer is over. POSTFIELDS alone would make this a POST; the custom request
            // above puts PUT on the request line.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_requestBody.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(m_requestBody.size()));
            if (!hasContentType) {
                transfer->headers =
                    curl_slist_append(transfer->headers, "Content-Type: application/octet-stream");
            }
            break;
        case Method::Num:
            return base::Error::Make(base::Error::Code::InvalidArgument, "WebRequest: no method");
    }
    // Set after the switch, because the PUT case may still append its content type.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    m_transfer = std::move(transfer);
    if (base::Status added = pump.Add(*this); !added) {
        m_transfer.reset();
        return added;
    }
    m_pump = &pump;
    m_sent = true;
    return base::Ok();
}

// The order matters: Remove() detaches the handle from the multi handle through easyHandle(), so
// the transfer is freed after it. A request that is already done keeps its outcome, and its
// callback, if still waiting, will run.
void WebRequest::Abort() {
    if (!m_sent || isDone()) return;
    if (m_pump != nullptr) m_pump->Remove(*this);
    m_pump = nullptr;
    m_transfer.reset();
    m_outcome = Outcome::Aborted;
    m_error = "Request aborted";
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& header : m_responseHeaders) {
        if (EqualsIgnoringCase(header.name, name)) return header.value;
    }
    return std::nullopt;
}

float WebRequest::downloadProgress() const {
    if (m_outcome == Outcome::Success || m_outcome == Outcome::HttpError) return 1.0f;
    // Also avoids dividing by zero. With 30 of 120 bytes received the result is 0.25; the cap
    // above 1 covers more bytes than announced.
    if (m_expectedDownloadBytes == 0) return 0.0f;
    return std::min(
        1.0f, static_cast<float>(m_downloadedBytes) / static_cast<float>(m_expectedDownloadBytes));
}

// The pump has already taken the handle out of its multi handle, so it can be freed at the end.
// The status is read before the result is judged: a connection dropped in mid-body gives
// TransportError even though responseCode() may hold 200.
void WebRequest::Finish(int curlCode) {
    CURL* easy = m_transfer->easy;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &m_responseCode);
    curl_off_t downloaded = 0;
    // The last progress report can lag behind the end of the transfer, so the final count is taken
    // from curl.
    if (curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &downloaded) == CURLE_OK) {
        m_downloadedBytes = static_cast<std::uint64_t>(downloaded);
    }
    if (curlCode != CURLE_OK) {
        m_outcome = Outcome::TransportError;
        // These codes concern TLS or certificates and raise m_untrusted; others, such as a failed
        // name look-up or a timeout, leave it false.
        switch (static_cast<CURLcode>(curlCode)) {
            case CURLE_PEER_FAILED_VERIFICATION:
            case CURLE_SSL_CACERT_BADFILE:
            case CURLE_SSL_CERTPROBLEM:
            case CURLE_SSL_CONNECT_ERROR:
            case CURLE_SSL_ISSUER_ERROR:
            case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
                m_untrusted = true;
                break;
            default:
                break;
        }
        m_error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        // The buffer holds curl's detail for this failure when there is one, and it must be read
        // before the transfer is freed.
        if (m_transfer->errorBuffer[0] != '\0') {
            m_error += std::string(": ") + m_transfer->errorBuffer;
        }
    } else if (m_responseCode >= 400) {
        m_outcome = Outcome::HttpError;
        m_error = "HTTP status " + std::to_string(m_responseCode);
    } else {
        m_outcome = Outcome::Success;
    }
    // m_pump stays set until the pump has run the callback: until then this request sits in
    // the pump's queue of finished ones and must leave it if destroyed.
    m_transfer.reset();
}

void* WebRequest::easyHandle() const { return m_transfer ? m_transfer->easy : nullptr; }

// The pump calls this from its destructor, after detaching handles still in flight. A request that
// had finished but was waiting for its callback keeps its outcome; the callback does not run.
void WebRequest::Orphan() {
    m_pump = nullptr;
    m_transfer.reset();
    if (!isDone()) {
        m_outcome = Outcome::Aborted;
        m_error = "Request aborted";
    }
}

// The pump has already taken this request off its queue, so m_pump is cleared and a destructor run
// from inside the callback has nothing to remove. Nothing may touch members after the callback
// returns.
void WebRequest::RunCompleted() {
    m_pump = nullptr;
    // Moved out first: the callback may destroy this request.
    CompletedCallback callback = std::move(m_onCompleted);
    m_onCompleted = nullptr;
    if (callback) callback(*this);
}

size_t WebRequest::RoomFor(std::uint64_t announced) {
    // An announced 10 MiB gives 10 MiB; an announced 1 GiB gives 64 MiB, and the vector grows past
    // that only as bytes really arrive.
    return static_cast<size_t>(std::min<std::uint64_t>(announced, MaximumReservedBodyBytes));
}

size_t WebRequest::OnBodyBytes(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::span<const std::byte> piece(reinterpret_cast<const std::byte*>(data), size * count);
    curl_off_t announced = 0;
    curl_easy_getinfo(static_cast<CURL*>(request->easyHandle()), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                      &announced);
    // Curl reports -1 for an unknown length, which becomes 0 here, the value receivers are told to
    // expect.
    const auto length = static_cast<std::uint64_t>(std::max<curl_off_t>(announced, 0));
    if (request->m_bodyReceiver) {
        request->m_bodyReceiver(piece, length);
        // Curl fails the transfer if the count returned differs from the one it delivered, so the
        // whole piece is reported as taken.
        return piece.size();
    }
    // Room for the announced length at once, instead of growing (and copying) the body piece
    // by piece.
    if (request->m_responseBody.empty() && length > 0) {
        request->m_responseBody.reserve(RoomFor(length));
    }
    request->m_responseBody.insert(request->m_responseBody.end(), piece.begin(), piece.end());
    return piece.size();
}

size_t WebRequest::OnHeaderLine(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    // Curl does not end the line with a NUL, so its length comes from the arguments.
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new status line (after "100 Continue", for instance) starts a new header block.
        request->m_responseHeaders.clear();
        return size * count;
    }
    const size_t colon = line.find(':');
    // The blank line that closes a header block has no colon and is skipped. Splitting at the
    // first colon leaves later ones in the value: "X-Peer: a:80\r\n" is stored as "X-Peer" and
    // "a:80".
    if (colon != std::string_view::npos) {
        request->m_responseHeaders.push_back({std::string(TrimSpace(line.substr(0, colon))),
                                              std::string(TrimSpace(line.substr(colon + 1)))});
    }
    return size * count;
}

int WebRequest::OnProgress(void* self, std::int64_t downloadTotal, std::int64_t downloadNow,
                           std::int64_t, std::int64_t uploadNow) {
    auto* request = static_cast<WebRequest*>(self);
    request->m_expectedDownloadBytes =
        static_cast<std::uint64_t>(std::max<std::int64_t>(0, downloadTotal));
    request->m_downloadedBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(0, downloadNow));
    request->m_uploadedBytes = static_cast<std::uint64_t>(std::max<std::int64_t>(0, uploadNow));
    // A value other than 0 could make curl abort the transfer.
    return 0;
}

}  // namespace engine
