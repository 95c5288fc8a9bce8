#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/net/BaseAPI.h"
#include "wire/DbCore.h"

namespace game {

class BootController;
class BundleDownloadPass;

// The boot's server chain, one small function per step: access point, version, terms and
// registration or the user look-up, the restore of the server's save data, the names, coins,
// elements, the transfer code, the bundle gate, the button lock, the product sets and the
// routing. Each step starts the next from its success handler; an error answer goes to the
// common failure handling and leaves the title idle, a transport failure to the retry dialog
// (the chain goes on once the request succeeds).
class BootSequence {
public:
    explicit BootSequence(BootController& controller);
    ~BootSequence();
    BootSequence(const BootSequence&) = delete;
    BootSequence& operator=(const BootSequence&) = delete;

    // Step 1, from a tap on start.
    void Begin();
    void OnAgreeTermOfService();
    // The names confirmed in the name dialog; refused names open the dialog again.
    void OnInputName(const std::string& heroineName, const std::string& userName);
    // Runs the bundle check out of turn; it ends in the button lock step.
    void RequestDownloadAssetBundle();

    bool isRunning() const { return m_running; }
    // The update dialog ended the chain; nothing in the boot goes on.
    bool isDeadEnd() const { return m_deadEnd; }

    // The access point the server names; only https, so the access key never goes in the clear.
    static bool IsAcceptableAccessPoint(const std::string& origin);
    // The failure handler of the chain's requests: the common handling, then the idle title.
    BaseAPI::FailedCallback ChainFailed();
    // The chain stopped at the title (a refusal, a cancel, an error answer).
    void StopAtTitle();

    static bool IsUseAPI();
    // With the server in use: the three identifiers are saved; without: a character is chosen.
    static bool IsRegistered();

private:
    void RequestAccessPoint();
    void RequestVersion();
    void RequestTermOfService();
    void RequestUserRegist();
    void RequestUserGet();
    void RequestSaveData();
    void CheckInputName();
    void RequestNamePost(const std::string& heroineName, const std::string& userName);
    void RequestCoin();
    void RequestElements();
    void RequestTransferCode();
    void CheckBundle();
    engine::Routine CoBundleCheck();
    void LockTitleButtons();
    void RequestProductSets();
    engine::Routine CoCheckStoryProgress();
    // The unload routine the scene service runs when the boot leaves.
    static engine::Routine CoUnloadBoot(float fadeTime);

    void ShowInvalidNameDialog();

    BootController& m_controller;
    std::unique_ptr<BundleDownloadPass> m_bundlePass;
    bool m_running = false;
    bool m_deadEnd = false;
};

}  // namespace game
