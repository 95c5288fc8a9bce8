/*
 * Builds the endpoint components, keeps their transport up to date and turns network failures into
 * dialogs. On waking, the manager settles the server address and CA file, then creates the
 * endpoints, which receive the transport at creation and again when the pump or CA file changes.
 * An override set from outside lives apart from the manager and is consulted in Configure. The
 * failure handlers reach the player through a borrowed NetworkUI; while that is null they still
 * log but show nothing.
 */
#include "game/net/WebAPIManager.h"

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/net/ClientSettings.h"
#include "game/define/GameErrorCode.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/CoinAddFreeAPI.h"
#include "game/net/api/CoinGetAPI.h"
#include "game/net/api/CoinUseAPI.h"
#include "game/net/api/CoreGetAPI.h"
#include "game/net/api/CoreGetFirstKeyAPI.h"
#include "game/net/api/CorePostAPI.h"
#include "game/net/api/ElementAddAPI.h"
#include "game/net/api/ElementAddListAPI.h"
#include "game/net/api/ElementGetAPI.h"
#include "game/net/api/ElementGetListAPI.h"
#include "game/net/api/ProductGetAPI.h"
#include "game/net/api/ProductGetListAPI.h"
#include "game/net/api/ProductSetBuyAPI.h"
#include "game/net/api/ProductSetGetAPI.h"
#include "game/net/api/ProductSetGetListAPI.h"
#include "game/net/api/TimeGetAPI.h"
#include "game/net/api/TransferGetAPI.h"
#include "game/net/api/TransferPostAPI.h"
#include "game/net/api/UserGetAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/net/api/VersionGetAPI.h"

namespace game {
namespace {

NetworkUI* CurrentUI() {
    return WebAPIManager::exists() ? WebAPIManager::instance()->networkUI() : nullptr;
}

// An empty field means that part is not overridden.
struct ServerOverride {
    std::string origin;
    std::string caFile;
};

// Held in a function-local static, so a value set before a manager exists is found by Configure
// when one wakes.
ServerOverride& Override() {
    static ServerOverride value;
    return value;
}

}  // namespace

void WebAPIManager::SetServerOverride(std::string serverOrigin, std::string caFile) {
    Override() = {std::move(serverOrigin), std::move(caFile)};
    // A running manager is configured again at once; Configure picks up the override stored on the
    // line before.
    if (exists()) instance()->Configure(BaseAPI::initializeAccessPoint(), "");
}

// Adds a child object named after T with the component on it. The pointer is also kept in
// m_endpoints, without ownership, so that later transport changes reach the endpoint; T must
// therefore derive from HttpClientMono.
template <typename T>
T* WebAPIManager::CreateEndpoint() {
    T* endpoint = &gameObject().CreateChild(engine::TypeName<T>()).template AddComponent<T>();
    endpoint->SetTransport(m_transport);
    m_endpoints.push_back(endpoint);
    return endpoint;
}

void WebAPIManager::OnAwake() {
    const std::string folder = engine::Application::streamingAssetsPath();
    auto settings = engine::ClientSettings::Load(folder + "/config/client.json", folder);
    if (settings) {
        Configure(settings->serverOrigin, settings->caFile);
    } else {
        // Settings that fail to load do not stop the start: the reason is logged and the default
        // origin is used with the system's certificate store.
        base::Log::Warning(settings.error().message + "; using " +
                           std::string(engine::ClientSettings::DefaultServerOrigin));
        Configure(std::string(engine::ClientSettings::DefaultServerOrigin), "");
    }
    // Endpoints come after Configure, so CreateEndpoint hands them the CA file already chosen. The
    // pump may still be null here; SetTransport supplies it later.
    m_accessPointGet = CreateEndpoint<AccessPointGetAPI>();
    m_versionGet = CreateEndpoint<VersionGetAPI>();
    m_userRegist = CreateEndpoint<UserRegistAPI>();
    m_userGet = CreateEndpoint<UserGetAPI>();
    m_transferGet = CreateEndpoint<TransferGetAPI>();
    m_transferPost = CreateEndpoint<TransferPostAPI>();
    m_corePost = CreateEndpoint<CorePostAPI>();
    m_coreGetFirstKey = CreateEndpoint<CoreGetFirstKeyAPI>();
    m_coreGet = CreateEndpoint<CoreGetAPI>();
    m_timeGet = CreateEndpoint<TimeGetAPI>();
    m_elementAdd = CreateEndpoint<ElementAddAPI>();
    m_elementAddList = CreateEndpoint<ElementAddListAPI>();
    m_elementGet = CreateEndpoint<ElementGetAPI>();
    m_elementGetList = CreateEndpoint<ElementGetListAPI>();
    m_coinGet = CreateEndpoint<CoinGetAPI>();
    m_coinUse = CreateEndpoint<CoinUseAPI>();
    m_coinAddFree = CreateEndpoint<CoinAddFreeAPI>();
    m_productGet = CreateEndpoint<ProductGetAPI>();
    m_productGetList = CreateEndpoint<ProductGetListAPI>();
    m_productSetGet = CreateEndpoint<ProductSetGetAPI>();
    m_productSetGetList = CreateEndpoint<ProductSetGetListAPI>();
    m_productSetBuy = CreateEndpoint<ProductSetBuyAPI>();
}

void WebAPIManager::OnRelease() { m_endpoints.clear(); }

void WebAPIManager::SetTransport(engine::WebRequestPump* pump) {
    // Only the pump changes; the CA file in m_transport stays as ApplyTransport left it.
    m_transport.pump = pump;
    for (HttpClientMono* endpoint : m_endpoints) endpoint->SetTransport(m_transport);
}

void WebAPIManager::Configure(const std::string& serverOrigin, const std::string& caFile) {
    const ServerOverride& chosen = Override();
    // The two parts fall back separately: with override origin A and an empty override CA file, A
    // is used together with the caFile passed in.
    if (!chosen.origin.empty() || !chosen.caFile.empty()) {
        ApplyTransport(chosen.origin.empty() ? serverOrigin : chosen.origin,
                       chosen.caFile.empty() ? caFile : chosen.caFile);
        return;
    }
    ApplyTransport(serverOrigin, caFile);
}

void WebAPIManager::ApplyTransport(const std::string& serverOrigin, const std::string& caFile) {
    // The address is set through BaseAPI's static functions, once for all endpoints, while the CA
    // file has to be pushed to the endpoints one by one.
    BaseAPI::SetInitializeAccessPoint(serverOrigin);
    BaseAPI::initAccessPoint();
    m_transport.caFile = caFile;
    for (HttpClientMono* endpoint : m_endpoints) endpoint->SetTransport(m_transport);
}

void WebAPIManager::SetEnableAPIOnlyDebugging(bool isEnable) {
    base::Log::Info(std::string("WebAPIManager.SetEnableAPIOnlyDebugging : ") +
                    (isEnable ? "True" : "False"));
}

void WebAPIManager::ShowBusy() {
    if (m_ui) m_ui->ShowBusy();
}

void WebAPIManager::HideBusy() {
    if (m_ui) m_ui->HideBusy();
}

// Being static, this can be handed to an endpoint as a plain callback. It finds the UI through the
// singleton and still logs when no manager exists.
void WebAPIManager::OnNetworkFailedCommon(int error, const std::string& message) {
    if (NetworkUI* ui = CurrentUI()) ui->HideBusy();
    base::Log::Warning("Netowrk Error\nError = " + ErrorCode::Name(error) +
                       "\nMessage = " + message);
    // The UI is looked up again inside the lambda instead of captured, since it may be gone when
    // the dialog's button needs it; an empty Routine is returned then.
    ErrorProccess(error, [] {
        NetworkUI* ui = CurrentUI();
        return ui ? ui->CoUnloadCurrentScene() : engine::Routine{};
    });
}

void WebAPIManager::ErrorProccess(int errorCode, RoutineFactory coUnloadScene) {
    if (errorCode == 0) return;
    if (NetworkUI* ui = CurrentUI()) ui->ShowRefusal(errorCode, std::move(coUnloadScene));
}

engine::Routine WebAPIManager::OpenRetryDialog(engine::WebRequest& request,
                                               std::function<void()> onClick,
                                               std::function<void()> onGiveUp) {
    // The busy indicator makes way for the dialog; onRetryDialogClick brings it back when the
    // player retries.
    HideBusy();
    base::Log::Warning("Network Error");
    if (m_ui) {
        const auto reason = request.isUntrusted() ? NetworkUI::RetryReason::Untrusted
                                                  : NetworkUI::RetryReason::Network;
        // The lambda keeps its own copy of onClick but only a pointer to this manager, so the
        // manager must outlive the dialog's button.
        m_ui->ShowRetry(
            reason, [this, onClick] { onRetryDialogClick(onClick); }, std::move(onGiveUp));
    }
    // Makes this function a coroutine that ends without waiting for the player; the choice arrives
    // later through the callbacks.
    co_return;
}

void WebAPIManager::ShowRetryDialog(std::function<void()> onClick) {
    HideBusy();
    if (!m_ui) return;
    m_ui->ShowRetry(
        NetworkUI::RetryReason::Network, [this, onClick] { onRetryDialogClick(onClick); }, {});
}

void WebAPIManager::onRetryDialogClick(const std::function<void()>& onClick) {
    // Shown before onClick runs, so a callback that hides the indicator straight away has the last
    // word.
    ShowBusy();
    if (onClick) onClick();
}

}  // namespace game
