#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/External/SingletonComponent.h"
#include "game/net/NetworkUI.h"
#include "game/net/UserDataServerWebAPI.h"
#include "game/net/WebTransport.h"

namespace engine {
class WebRequest;
class WebRequestPump;
}  // namespace engine

namespace game {

class HttpClientMono;
class AccessPointGetAPI;
class VersionGetAPI;
class UserRegistAPI;
class UserGetAPI;
class TransferGetAPI;
class TransferPostAPI;
class CorePostAPI;
class CoreGetFirstKeyAPI;
class CoreGetAPI;
class TimeGetAPI;
class ElementAddAPI;
class ElementAddListAPI;
class ElementGetAPI;
class ElementGetListAPI;
class CoinGetAPI;
class CoinUseAPI;
class CoinAddFreeAPI;
class ProductGetAPI;
class ProductGetListAPI;
class ProductSetGetAPI;
class ProductSetGetListAPI;
class ProductSetBuyAPI;

// Holds one object of every endpoint (each on a child object named after its class), hands them
// the transport the requests travel on (the engine's request pump), and offers the shared reactions
// to failures: the common error and maintenance dialogs, the return to the boot scene and the
// retry dialog, shown through the NetworkUI the System scene hands it.
class WebAPIManager : public External::SingletonComponent<WebAPIManager> {
public:
    using RoutineFactory = NetworkUI::RoutineFactory;

    // Always true in this release; every caller still asks.
    bool isUseAPI() const { return m_isUseAPI; }
    // A debugging hook that changes nothing.
    void SetEnableAPIOnlyDebugging(bool isEnable);

    // The server origin and the CA file to trust (empty: the system's store). Read from
    // config/client.json in the read-only data folder when the manager wakes; callers such as
    // the command line or tests may set them again before the first request.
    void Configure(const std::string& serverOrigin, const std::string& caFile);
    // A server chosen from outside (the command line) that wins over config/client.json for
    // every manager that wakes from now on, and for the running one. An empty origin keeps the
    // file's; an empty CA file keeps the file's too.
    static void SetServerOverride(std::string serverOrigin, std::string caFile);

    AccessPointGetAPI* accessPointGet() const { return m_accessPointGet; }
    VersionGetAPI* versionGet() const { return m_versionGet; }
    UserRegistAPI* userRegist() const { return m_userRegist; }
    UserGetAPI* userGet() const { return m_userGet; }
    TransferGetAPI* transferGet() const { return m_transferGet; }
    TransferPostAPI* transferPost() const { return m_transferPost; }
    CorePostAPI* corePost() const { return m_corePost; }
    CoreGetFirstKeyAPI* coreGetFirstKey() const { return m_coreGetFirstKey; }
    CoreGetAPI* coreGet() const { return m_coreGet; }
    TimeGetAPI* timeGet() const { return m_timeGet; }
    ElementAddAPI* elementAdd() const { return m_elementAdd; }
    ElementAddListAPI* elementAddList() const { return m_elementAddList; }
    ElementGetAPI* elementGet() const { return m_elementGet; }
    ElementGetListAPI* elementGetList() const { return m_elementGetList; }
    CoinGetAPI* coinGet() const { return m_coinGet; }
    CoinUseAPI* coinUse() const { return m_coinUse; }
    CoinAddFreeAPI* coinAddFree() const { return m_coinAddFree; }
    ProductGetAPI* productGet() const { return m_productGet; }
    ProductGetListAPI* productGetList() const { return m_productGetList; }
    ProductSetGetAPI* productSetGet() const { return m_productSetGet; }
    ProductSetGetListAPI* productSetGetList() const { return m_productSetGetList; }
    ProductSetBuyAPI* productSetBuy() const { return m_productSetBuy; }

    // The standard onPostFailed: hides the busy indicator, logs the code by name and shows the
    // error or maintenance dialog (back to the boot scene through the standard unload).
    static void OnNetworkFailedCommon(int error, const std::string& message);
    // Shows the common error or maintenance dialog; its button returns to the boot scene
    // (unloading with `coUnloadScene` when given) unless the player is there already or the
    // code is of kind Pass. Code 0 does nothing.
    static void ErrorProccess(int errorCode, RoutineFactory coUnloadScene);
    // Opens the retry dialog and ends at once; its button runs onRetryDialogClick(onClick).
    // `onGiveUp` runs instead when the player gives up (where the dialog offers it).
    engine::Routine OpenRetryDialog(engine::WebRequest& request, std::function<void()> onClick,
                                    std::function<void()> onGiveUp = {});
    // Shows the busy indicator and runs onClick.
    void onRetryDialogClick(const std::function<void()>& onClick);
    // The retry dialog for a step that must get through but has no request of its own to
    // resend (a follow-up the server refused): its button shows the busy indicator and calls
    // onClick.
    void ShowRetryDialog(std::function<void()> onClick);

    // The busy indicator and dialogs (borrowed; null until the System scene's overlays are
    // there, and then nothing is shown). The UI clears it before it goes away.
    void SetNetworkUI(NetworkUI* ui) { m_ui = ui; }
    NetworkUI* networkUI() const { return m_ui; }
    void ShowBusy();
    void HideBusy();

    // The pump every request of the web API travels on: the run's, borrowed from the engine's
    // Player (see SetTransport); null before. The CA file comes from Configure.
    void SetTransport(engine::WebRequestPump* pump);
    const WebTransport& transport() const { return m_transport; }
    // The pump itself, for tests that move transfers along between frames. Set before use.
    engine::WebRequestPump& pump() { return *m_transport.pump; }
    // The save store's way to the server; the system scene hands it to UserDataManager.
    UserDataServer& userDataServer() { return m_userDataServer; }

protected:
    void OnAwake() override;
    void OnRelease() override;

private:
    template <typename T>
    T* CreateEndpoint();
    void ApplyTransport(const std::string& serverOrigin, const std::string& caFile);

    bool m_isUseAPI = true;
    NetworkUI* m_ui = nullptr;
    WebTransport m_transport;
    std::vector<HttpClientMono*> m_endpoints;
    UserDataServerWebAPI m_userDataServer;

    AccessPointGetAPI* m_accessPointGet = nullptr;
    VersionGetAPI* m_versionGet = nullptr;
    UserRegistAPI* m_userRegist = nullptr;
    UserGetAPI* m_userGet = nullptr;
    TransferGetAPI* m_transferGet = nullptr;
    TransferPostAPI* m_transferPost = nullptr;
    CorePostAPI* m_corePost = nullptr;
    CoreGetFirstKeyAPI* m_coreGetFirstKey = nullptr;
    CoreGetAPI* m_coreGet = nullptr;
    TimeGetAPI* m_timeGet = nullptr;
    ElementAddAPI* m_elementAdd = nullptr;
    ElementAddListAPI* m_elementAddList = nullptr;
    ElementGetAPI* m_elementGet = nullptr;
    ElementGetListAPI* m_elementGetList = nullptr;
    CoinGetAPI* m_coinGet = nullptr;
    CoinUseAPI* m_coinUse = nullptr;
    CoinAddFreeAPI* m_coinAddFree = nullptr;
    ProductGetAPI* m_productGet = nullptr;
    ProductGetListAPI* m_productGetList = nullptr;
    ProductSetGetAPI* m_productSetGet = nullptr;
    ProductSetGetListAPI* m_productSetGetList = nullptr;
    ProductSetBuyAPI* m_productSetBuy = nullptr;
};

}  // namespace game
