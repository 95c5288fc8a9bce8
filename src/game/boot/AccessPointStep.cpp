/*
 * Sends the request for the origin and, once it is answered, switches requests and content bundles
 * over to it. The callbacks are set on the API object before the request is sent.
 */
#include "game/boot/AccessPointStep.h"

#include "base/Log.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/system/Indicator.h"

namespace game {

void RequestAccessPoint(std::function<void()> onReady, BaseAPI::FailedCallback onFailed) {
    WebAPIManager* manager = WebAPIManager::instance();
    AccessPointGetAPI* api = manager ? manager->accessPointGet() : nullptr;
    if (!api) return;
    Indicator::Show(true);
    // Goes back to the default origin first, since an earlier answer may have replaced it.
    BaseAPI::initAccessPoint();
    api->onPostSuccess = [onReady = std::move(onReady)](const AccessPointGetAPI::Response& answer) {
        base::Log::Info("AccessPoint : " + answer.access_point);
        BaseAPI::SetAccessPoint(answer.access_point);
        AssetBundleManager::Setup(answer.access_point);
        // Hidden before onReady runs, so that a next step showing the indicator again keeps it.
        Indicator::Show(false);
        if (onReady) onReady();
    };
    api->SetOnPostFailed(std::move(onFailed));
    api->OnClick();
}

}  // namespace game
