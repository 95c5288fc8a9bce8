/*
 * Runs one request from its headers to a single outcome. After sending, the routine looks at the
 * request once per frame until it is done or the countdown drops below zero. Retrying is left to
 * the caller, which still owns the request and can read its details afterwards.
 */
#include "game/net/RequestAttempt.h"

#include "base/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestPump.h"

namespace game {

engine::Co<RequestAttempt::Outcome> RequestAttempt::CoSend(engine::WebRequest& request,
                                                           const RequestHeaders& headers,
                                                           const WebTransport& transport,
                                                           float timeoutSeconds) {
    for (const auto& [name, value] : headers) request.SetRequestHeader(name, value);
    if (!transport.caFile.empty()) request.SetCaFile(transport.caFile);
    const base::Status sent =
        transport.pump
            ? request.Send(*transport.pump)
            : base::Status(base::Error::Make(base::Error::Code::Unsupported, "no transport"));
    if (!sent) {
        // Nothing went out; the caller treats it as a transport failure, so its retry path runs.
        base::Log::Error("Request not sent: " + sent.error().message);
        co_return Outcome::Failed;
    }
    float countdown = timeoutSeconds;
    while (true) {
        // Checked before the countdown, so an answer that arrives in the last frame is not thrown
        // away as a time-out.
        if (request.isDone()) {
            co_return request.outcome() == engine::WebRequest::Outcome::Success ? Outcome::Answered
                                                                                : Outcome::Failed;
        }
        if (timeoutSeconds > 0) {
            countdown -= engine::Time::deltaTime();
            // Strictly below zero: with a limit of 1 second and frames of 0.5, the countdown reads
            // 0.5, 0, then -0.5, and the third check times out.
            if (countdown < 0) {
                base::Log::Warning("Request timed out");
                request.Abort();
                co_return Outcome::TimedOut;
            }
        }
        co_await engine::NextFrame();
    }
}

}  // namespace game
