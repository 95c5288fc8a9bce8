#include "game/net/BaseAPI.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "game/define/AppDefine.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"

namespace game {
namespace {

std::string& InitializeAccessPointSetting() {
    static std::string origin = "https://127.0.0.1:50002";
    return origin;
}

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
    if (usesTimeLimit()) SetTimeout(DefaultTimeout);
}

engine::Routine BaseAPI::Request() { co_await RequestImpl(); }

void BaseAPI::OnClick() { StartRoutine(Request()); }

engine::Routine BaseAPI::Get(std::string_view path) {
    co_await RequestGet(MakeURL(path), requestHeader());
}

engine::Routine BaseAPI::Post(std::string_view path, const base::Json& body) {
    co_await RequestPost(MakeURL(path), base::DumpJson(body), requestHeader());
}

engine::Routine BaseAPI::Put(std::string_view path, const base::Json& body) {
    co_await RequestPut(MakeURL(path), base::DumpJson(body), requestHeader());
}

engine::Routine BaseAPI::CallbackSuccess(engine::WebRequest& request) {
    const std::string where = gameObject().name() + " answer";
    auto body = base::ParseJson(request.text(), where);
    if (!body) {
        base::Log::Error(body.error().message);
        co_return;
    }
    auto envelope = ResponseBase::FromJson(*body);
    if (!envelope) {
        base::Log::Error(where + ": " + envelope.error().message);
        co_return;
    }
    if (envelope->result != 0) {
        base::Log::Error("WebAPI result : " + std::to_string(envelope->result) + "\n  " +
                         envelope->message);
        if (m_onPostFailed) m_onPostFailed(envelope->result, envelope->message);
        co_return;
    }
    if (!OnResponse(*body)) base::Log::Error(where + ": malformed body");
}

engine::Routine BaseAPI::CallbackRetry(engine::WebRequest& request) {
    base::Log::Warning(gameObject().name() + " : " +
                       (request.error().empty() ? "HTTP " + std::to_string(request.responseCode())
                                                : request.error()));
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
