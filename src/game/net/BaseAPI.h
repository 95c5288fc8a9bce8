#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "engine/net/WebRequest.h"
#include "game/net/ApiResult.h"
#include "game/net/HttpClientMono.h"
#include "game/net/ResponseBase.h"
#include "game/net/WebCall.h"

namespace game {

// The base of every endpoint: the server address all endpoints share, the common headers, the
// envelope check, and the retry dialog after a transport failure or a time-out. An endpoint
// says what it sends (BuildRequest from its fields, or the arguments of its own Call) and how it
// reads the answer (see Endpoint).
class BaseAPI : public HttpClientMono {
public:
    using FailedCallback = std::function<void(int result, const std::string& message)>;

    // What one request sends, before the origin and the common headers are added.
    struct RequestSpec {
        engine::WebRequest::Method method = engine::WebRequest::Method::Get;
        std::string path;  // END_POINT and the per-call parameters
        base::Json body;   // POST and PUT: written as JSON text
    };

    // An answer's envelope, checked: on Answered `body` is the whole parsed answer.
    struct Envelope {
        CallOutcome outcome = CallOutcome::Malformed;
        base::Json body;
        int result = 0;
        std::string message;
    };

    // The time limit endpoints install, in seconds.
    static constexpr float DefaultTimeout = 15.0f;

    // The default origin (a setting) and the current base of every URL.
    static const std::string& initializeAccessPoint();
    static void SetInitializeAccessPoint(std::string origin);
    static const std::string& accessPoint();
    static void SetAccessPoint(std::string origin);
    static void initAccessPoint();

    // accessPoint + endPoint, logged as "Call WebAPI : <url>".
    static std::string MakeURL(std::string_view endPoint);
    // USER-ID and ACCESS-KEY once the player has them, APP-VERSION, PLATFORM "2".
    virtual RequestHeaders requestHeader() const;

    // Runs the endpoint's request from its fields and callbacks; ends when the request and its
    // handler have ended (also on failure, while the retry dialog is still open: its button
    // sends a new request from the fields as they stand then). New code awaits the endpoint's
    // Call instead, which carries its own state and yields one result.
    engine::Routine Request();
    // Starts Request() without waiting.
    void OnClick();

    const FailedCallback& onPostFailed() const { return m_onPostFailed; }
    void SetOnPostFailed(FailedCallback callback) { m_onPostFailed = std::move(callback); }

    // The failure and time-out handler: after 0.1 s, the retry dialog whose button sends a new
    // request built from this endpoint's fields as they stand then.
    engine::Routine CallbackRetry(engine::WebRequest& request);

    void Awake() override;

protected:
    // Sends BuildRequest() through the runner and its handlers.
    virtual engine::Routine RequestImpl();
    // The request as the endpoint's fields stand now.
    virtual RequestSpec BuildRequest() const = 0;
    // The five endpoints that add to or spend what the player owns: they keep no time limit
    // (never resent by a time-out) and carry an Idempotency-Key per player action.
    virtual bool addsOrSpends() const { return false; }
    // Called with an answer whose envelope says success. Returns false when the body lacks
    // what the endpoint needs (logged as malformed; no callback runs).
    virtual bool OnResponse(const base::Json& body) = 0;

    static RequestSpec GetSpec(std::string path);
    static RequestSpec PostSpec(std::string path, base::Json body);
    static RequestSpec PutSpec(std::string path, base::Json body);

    // One call of its own with the retry inside (see WebCall), up to the checked envelope;
    // refusals are logged as "WebAPI result : …" here.
    engine::Co<Envelope> CoExchange(RequestSpec spec);
    // The envelope of an answer's text; `where` names it in the log of a malformed one.
    static Envelope ReadEnvelope(std::string_view text, const std::string& where);

    // "<object name> : Success" plus details.
    void LogSuccess(std::string_view details = {}) const;

private:
    engine::Routine CallbackSuccess(engine::WebRequest& request);
    // The common headers, and for a request that adds or spends the key of the action.
    RequestHeaders HeadersFor(const std::string& actionKey) const;

    FailedCallback m_onPostFailed;
    // The key of the player action Request() sends; its retries send the same.
    std::string m_actionKey;
};

}  // namespace game
