#include "game/net/WebAPIManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/core/TypeName.h"
#include "engine/net/ClientSettings.h"
#include "game/External/TextTableManager.h"
#include "game/app/Indicator.h"
#include "game/app/SceneController.h"
#include "game/app/SceneId.h"
#include "game/app/SystemController.h"
#include "game/inventory/ElementAddAPI.h"
#include "game/inventory/ElementAddListAPI.h"
#include "game/inventory/ElementGetAPI.h"
#include "game/inventory/ElementGetListAPI.h"
#include "game/net/AccessPointGetAPI.h"
#include "game/net/CoreGetAPI.h"
#include "game/net/CoreGetFirstKeyAPI.h"
#include "game/net/CorePostAPI.h"
#include "game/net/ErrorCode.h"
#include "game/net/TransferGetAPI.h"
#include "game/net/TransferPostAPI.h"
#include "game/net/UserGetAPI.h"
#include "game/net/UserRegistAPI.h"
#include "game/net/VersionGetAPI.h"
#include "game/shop/CoinAddFreeAPI.h"
#include "game/shop/CoinGetAPI.h"
#include "game/shop/CoinUseAPI.h"
#include "game/shop/ProductGetAPI.h"
#include "game/shop/ProductGetListAPI.h"
#include "game/shop/ProductSetBuyAPI.h"
#include "game/shop/ProductSetGetAPI.h"
#include "game/shop/ProductSetGetListAPI.h"
#include "game/story/TimeGetAPI.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogBase.h"

namespace game {
namespace {

std::string Text(const std::string& key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

void HideIndicator() {
    if (Indicator::exists()) Indicator::instance()->Hide();
}

struct ServerOverride {
    std::string origin;
    std::string caFile;
};

ServerOverride& Override() {
    static ServerOverride value;
    return value;
}

}  // namespace

void WebAPIManager::SetServerOverride(std::string serverOrigin, std::string caFile) {
    Override() = {std::move(serverOrigin), std::move(caFile)};
    if (exists()) instance()->Configure(BaseAPI::initializeAccessPoint(), "");
}

template <typename T>
T* WebAPIManager::CreateEndpoint() {
    return &gameObject().CreateChild(engine::TypeName<T>()).template AddComponent<T>();
}

void WebAPIManager::OnAwake() {
    const std::string folder = engine::Application::streamingAssetsPath();
    auto settings = engine::ClientSettings::Load(folder + "/config/client.json", folder);
    if (settings) {
        Configure(settings->serverOrigin, settings->caFile);
    } else {
        base::Log::Warning(settings.error().message + "; using " +
                             std::string(engine::ClientSettings::DefaultServerOrigin));
        Configure(std::string(engine::ClientSettings::DefaultServerOrigin), "");
    }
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

void WebAPIManager::OnRelease() { HttpClientMono::SetTransport(nullptr, ""); }

void WebAPIManager::Configure(const std::string& serverOrigin, const std::string& caFile) {
    const ServerOverride& chosen = Override();
    if (!chosen.origin.empty() || !chosen.caFile.empty()) {
        ApplyTransport(chosen.origin.empty() ? serverOrigin : chosen.origin,
                       chosen.caFile.empty() ? caFile : chosen.caFile);
        return;
    }
    ApplyTransport(serverOrigin, caFile);
}

void WebAPIManager::ApplyTransport(const std::string& serverOrigin, const std::string& caFile) {
    BaseAPI::SetInitializeAccessPoint(serverOrigin);
    BaseAPI::initAccessPoint();
    HttpClientMono::SetTransport(&m_pump, caFile);
}

void WebAPIManager::SetEnableAPIOnlyDebugging(bool isEnable) {
    base::Log::Info(std::string("WebAPIManager.SetEnableAPIOnlyDebugging : ") +
                      (isEnable ? "True" : "False"));
}

void WebAPIManager::Update() { m_pump.Poll(); }

void WebAPIManager::OnNetworkFailedCommon(int error, const std::string& message) {
    HideIndicator();
    base::Log::Warning("Netowrk Error\nError = " + ErrorCode::Name(error) +
                         "\nMessage = " + message);
    ErrorProccess(error, [] {
        SystemController* system = SystemController::instance();
        return system ? system->CoUnloadCurrentScene() : engine::Routine{};
    });
}

void WebAPIManager::ErrorProccess(int errorCode, RoutineFactory coUnloadScene) {
    if (errorCode == 0) return;
    std::string titleKey = "Network-CommonErrorDialogTitle";
    std::string messageKey = "Network-CommonErrorDialogMessage";
    const std::string& current = SceneController::instance().currentSceneName();
    bool gotoTitle = !current.empty() && current != SceneName(SceneId::Boot);
    const auto code = static_cast<ErrorCode::Code>(errorCode);
    if (code == ErrorCode::Code::MaintenanceInProgress ||
        code == ErrorCode::Code::MaintenanceNotFound) {
        titleKey = "Network-MaintenanceCaption";
        messageKey =
            gotoTitle ? "Network-MaintenanceMessageGotoTitle" : "Network-MaintenanceMessage";
    } else if (ErrorCode::GetReturnType(errorCode) == ErrorCode::ReturnType::Pass) {
        gotoTitle = false;
    }
    Dialog* dialogs = Dialog::instance();
    if (!dialogs) return;
    DialogBase* dialog = dialogs->GetDialogData(Dialog::Type::Ok);
    if (!dialog) return;
    dialog->Initialize();
    dialog->SetText({Text(titleKey), Text(messageKey)});
    std::function<void()> action;
    if (gotoTitle) {
        action = [coUnloadScene] {
            if (SystemController* system = SystemController::instance()) {
                system->GotoBoot(coUnloadScene ? coUnloadScene() : engine::Routine{});
            }
        };
    }
    dialog->SetClickAction({action});
    dialog->Open({});
}

engine::Routine WebAPIManager::OpenRetryDialog(engine::WebRequest& /*request*/,
                                               std::function<void()> onClick) {
    HideIndicator();
    base::Log::Warning("Network Error");
    Dialog* dialogs = Dialog::instance();
    DialogBase* dialog = dialogs ? dialogs->GetDialogData(Dialog::Type::Ok) : nullptr;
    if (!dialog) co_return;
    dialog->Initialize();
    dialog->SetText({Text("Network-RetryDialogTitle"), Text("Network-RetryDialogMessage")});
    dialog->SetClickAction({[this, onClick] { onRetryDialogClick(onClick); }});
    dialog->Open({});
    co_return;
}

void WebAPIManager::onRetryDialogClick(const std::function<void()>& onClick) {
    if (Indicator::exists()) Indicator::instance()->Disp();
    if (onClick) onClick();
}

}  // namespace game
