#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "game/net/RequestAttempt.h"
#include "game/net/WebTransport.h"

namespace game {

// One exchange with the server that carries its own state: the request is built once, and a
// retry sends exactly it again (same body, same headers). Overlapping calls share nothing.
class WebCall {
public:
    struct Request {
        engine::WebRequest::Method method = engine::WebRequest::Method::Get;
        std::string url;
        std::string body;  // POST: the one "post_data" part; PUT: the raw body; GET: unused
        RequestHeaders headers;
        float timeoutSeconds = 0.0f;  // 0 or less: no limit
    };

    struct Answer {
        bool transportFailed = true;  // no answer, and the player chose not to retry
        std::string body;             // the answer's body when there was one
    };

    // Sends the request and waits for an answer with a success status. After a transport
    // failure, an error status or a time-out (logged as "<logName> : <reason>"), waits 0.1 s and
    // opens the web API manager's retry dialog; each press of its button sends the request
    // again. Ends with the answer, or as failed when the player gives up or when there is no
    // dialog to ask.
    static engine::Co<Answer> CoRun(Request request, WebTransport transport, std::string logName);

    // The failure line of every endpoint: "<logName> : <curl's reason>" or "… : HTTP <status>".
    static void LogFailure(const std::string& logName, const engine::WebRequest& request);
};

}  // namespace game
