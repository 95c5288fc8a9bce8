/*
 * Builds, sends and checks an endpoint's web calls along two paths. Request() goes through
 * RequestImpl() to the handlers installed by Awake(), which report through callbacks or open the
 * retry dialog. CoExchange() hands its call to WebCall and returns one envelope. Both read answers
 * with ReadEnvelope() and take their URL from one origin shared by all endpoints. The first path
 * keeps its action key in a member so that a retry can repeat it; the second makes a key per call.
 */
#include "game/net/BaseAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "game/define/AppDefine.h"
#include "game/net/Database.h"
#include "game/net/IdempotencyKey.h"
#include "game/net/WebAPIManager.h"

namespace game {
namespace {

std::string& InitializeAccessPointSetting() {
    static std::string origin = "https://127.0.0.1:50002";
    return origin;
}

// Copies the default on first use only. A default set before that is picked up; one set later
// changes nothing here until initAccessPoint() copies it again.
std::string& AccessPointState() {
    static std::string origin = InitializeAccessPointSetting();
    return origin;
}

}  // namespace

const std::string& BaseAPI::initializeAccessPoint() { return InitializeAccessPointSetting(); }
void BaseAPI::SetInitializeAccessPoint(std::string origin) {
    InitializeAccessPointSetting() = std::move(origin);
}
const std::string& BaseAPI::accessPoint() { return AccessPointState(); }
void BaseAPI::SetAccessPoint(std::string origin) { AccessPointState() = std::move(origin); }
void BaseAPI::initAccessPoint() { AccessPointState() = InitializeAccessPointSetting(); }

std::string BaseAPI::MakeURL(std::string_view endPoint) {
    std::string url = accessPoint() + std::string(endPoint);
    base::Log::Info("Call WebAPI : " + url);
    return url;
}

// An empty id or access key is left out, so a request can go out before the player has either.
RequestHeaders BaseAPI::requestHeader() const {
    RequestHeaders headers;
    if (Database* database = Database::instance()) {
        if (!database->userId().empty()) headers.emplace_back("USER-ID", database->userId());
        if (!database->accessKey().empty()) {
            headers.emplace_back("ACCESS-KEY", database->accessKey());
        }
    }
    headers.emplace_back("APP-VERSION", AppDefine::AppVersion);
    headers.emplace_back("PLATFORM", "2");
    return headers;
}

void BaseAPI::Awake() {
    SetOnSuccess([this](engine::WebRequest& request) { return CallbackSuccess(request); });
    SetOnFailed([this](engine::WebRequest& request) { return CallbackRetry(request); });
    SetOnTimeout([this](engine::WebRequest& request) { return CallbackRetry(request); });
    // A request that adds or spends may have been applied although its answer is late, so no time
    // limit is set for it here.
    if (!addsOrSpends()) SetTimeout(DefaultTimeout);
}

engine::Routine BaseAPI::Request() {
    // Made here and not in RequestImpl(), which the retry button calls directly: a new key there
    // would make the retry look like a second action.
    if (addsOrSpends()) m_actionKey = IdempotencyKey::New();
    co_await RequestImpl();
}

RequestHeaders BaseAPI::HeadersFor(const std::string& actionKey) const {
    RequestHeaders headers = requestHeader();
    if (addsOrSpends() && !actionKey.empty()) {
        headers.emplace_back(IdempotencyKey::Header, actionKey);
    }
    return headers;
}

void BaseAPI::OnClick() { StartRoutine(Request()); }

engine::Routine BaseAPI::RequestImpl() {
    const RequestSpec spec = BuildRequest();
    const std::string url = MakeURL(spec.path);
    switch (spec.method) {
        case engine::WebRequest::Method::Post:
            co_await RequestPost(url, base::DumpJson(spec.body), HeadersFor(m_actionKey));
            break;
        case engine::WebRequest::Method::Put:
            co_await RequestPut(url, base::DumpJson(spec.body), HeadersFor(m_actionKey));
            break;
        case engine::WebRequest::Method::Get:
        case engine::WebRequest::Method::Num:
            // No action key is sent here, even for an endpoint that adds or spends. Num is sent as
            // a GET too.
            co_await RequestGet(url, requestHeader());
            break;
    }
}

BaseAPI::RequestSpec BaseAPI::GetSpec(std::string path) {
    return {engine::WebRequest::Method::Get, std::move(path), {}};
}

BaseAPI::RequestSpec BaseAPI::PostSpec(std::string path, base::Json body) {
    return {engine::WebRequest::Method::Post, std::move(path), std::move(body)};
}

BaseAPI::RequestSpec BaseAPI::PutSpec(std::string path, base::Json body) {
    return {engine::WebRequest::Method::Put, std::move(path), std::move(body)};
}

BaseAPI::Envelope BaseAPI::ReadEnvelope(std::string_view text, const std::string& where) {
    // Starts as Malformed, so the two early returns below report that without setting it.
    Envelope envelope;
    auto body = base::ParseJson(text, where);
    if (!body) {
        base::Log::Error(body.error().message);
        return envelope;
    }
    auto read = ResponseBase::FromJson(*body);
    if (!read) {
        base::Log::Error(where + ": " + read.error().message);
        return envelope;
    }
    envelope.result = read->result;
    envelope.message = read->message;
    // The code and message are already copied and body stays empty: result 5 yields Refused, 5 and
    // the server's message.
    if (read->result != 0) {
        base::Log::Error("WebAPI result : " + std::to_string(read->result) + "\n  " +
                         read->message);
        envelope.outcome = CallOutcome::Refused;
        return envelope;
    }
    envelope.outcome = CallOutcome::Answered;
    // Moved out last, because FromJson above still reads the parsed value.
    envelope.body = std::move(body).value();
    return envelope;
}

engine::Co<BaseAPI::Envelope> BaseAPI::CoExchange(RequestSpec spec) {
    WebCall::Request request;
    request.method = spec.method;
    request.url = MakeURL(spec.path);
    if (spec.method != engine::WebRequest::Method::Get) request.body = base::DumpJson(spec.body);
    // One call is one player action: its retries (inside WebCall) resend these headers.
    request.headers = HeadersFor(addsOrSpends() ? IdempotencyKey::New() : std::string());
    request.timeoutSeconds = timeout();
    // Lives in the coroutine's frame, so it lasts through the wait below and ends with the call on
    // either return.
    const CallInFlight inFlight(*this);
    auto call = WebCall::CoRun(std::move(request), transport(), gameObject().name());
    WebCall::Answer answer = co_await std::move(call);
    if (answer.transportFailed) {
        Envelope failed;
        // Has to be set, as a new Envelope says Malformed.
        failed.outcome = CallOutcome::TransportFailed;
        co_return failed;
    }
    co_return ReadEnvelope(answer.body, gameObject().name() + " answer");
}

engine::Routine BaseAPI::CallbackSuccess(engine::WebRequest& request) {
    const std::string where = gameObject().name() + " answer";
    Envelope envelope = ReadEnvelope(request.text(), where);
    if (envelope.outcome == CallOutcome::Refused) {
        if (m_onPostFailed) m_onPostFailed(envelope.result, envelope.message);
        co_return;
    }
    // A malformed answer was logged by ReadEnvelope() and ends here without reaching a callback.
    if (envelope.outcome != CallOutcome::Answered) co_return;
    if (!OnResponse(envelope.body)) base::Log::Error(where + ": malformed body");
}

// request is used again after the wait, so it must outlive it. Without a WebAPIManager the routine
// ends after the log line and the wait, with no dialog and no retry.
engine::Routine BaseAPI::CallbackRetry(engine::WebRequest& request) {
    WebCall::LogFailure(gameObject().name(), request);
    co_await engine::Seconds(0.1);
    if (WebAPIManager* manager = WebAPIManager::instance()) {
        co_await manager->OpenRetryDialog(request, [this] { StartRoutine(RequestImpl()); });
    }
}

void BaseAPI::LogSuccess(std::string_view details) const {
    std::string line = gameObject().name() + " : Success";
    if (!details.empty()) line += "\n  " + std::string(details);
    base::Log::Info(line);
}

}  // namespace game
