#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Json.h"
#include "game/net/HttpClientMono.h"
#include "game/net/ResponseBase.h"

namespace game {

// The base of every endpoint: the server address all endpoints share, the common headers, the
// envelope check, and the retry dialog after a transport failure or a time-out. An endpoint
// overrides RequestImpl (path, method, body) and OnResponse (its effect, its callback, its log).
class BaseAPI : public HttpClientMono {
public:
    using FailedCallback = std::function<void(int result, const std::string& message)>;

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

    // Runs the endpoint's request; ends when the request and its handler have ended (also on
    // failure, while the retry dialog is still open).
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
    virtual engine::Routine RequestImpl() = 0;
    // The five endpoints that change what the player owns keep no time limit.
    virtual bool usesTimeLimit() const { return true; }
    // Called with an answer whose envelope says success. Returns false when the body lacks
    // what the endpoint needs (logged as malformed; no callback runs).
    virtual bool OnResponse(const base::Json& body) = 0;

    // GET/POST/PUT with this endpoint's headers; bodies are JSON text.
    engine::Routine Get(std::string_view path);
    engine::Routine Post(std::string_view path, const base::Json& body);
    engine::Routine Put(std::string_view path, const base::Json& body);

    // "<object name> : Success" plus details.
    void LogSuccess(std::string_view details = {}) const;

private:
    engine::Routine CallbackSuccess(engine::WebRequest& request);

    FailedCallback m_onPostFailed;
};

}  // namespace game
