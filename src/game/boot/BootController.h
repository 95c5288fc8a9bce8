#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/system/BaseController.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class BootSequence;
class DataTransferRedeem;
class DownloadProgressController;
class HeroineNameController;
class UserNameController;

// The boot scene's controller: waits for the system scene, shows the logos and the title, and
// on start runs the server chain (BootSequence) that ends in the prologue, the first chapter or
// the hub. The title's start, data-transfer and cache-clear buttons are locked while the chain
// or a transfer runs and unlocked when it stops at the title.
class BootController : public BaseController {
public:
    using SceneEvent = std::function<void()>;

    BootController();
    ~BootController() override;

    // Settings of the scene (the scene builder sets them; the code never does).
    bool m_skipInitTransition = false;
    bool m_skipPrologue = false;
    // Must start the logo display.
    SceneEvent m_eventLogo;
    SceneEvent m_eventTitle;
    // Must call TermOfServiceController::OpenDialog.
    SceneEvent m_eventTermOfService;
    // Must call RegistNameView::DialogOpen.
    SceneEvent m_eventInputName;
    engine::ui::Button* m_buttonStart = nullptr;
    engine::ui::Button* m_buttonDataTransfer = nullptr;
    engine::ui::Button* m_buttonCacheClear = nullptr;
    engine::GameObject* m_userID = nullptr;
    engine::ui::Text* m_userIDText = nullptr;
    engine::ui::Text* m_versionText = nullptr;
    // Asset keys of the title music and voices.
    std::string m_titleBgm;
    float m_bgmFadeTime = 0.5f;
    DownloadProgressController* m_downloadProgressController = nullptr;
    std::vector<std::string> m_titleVoiceList;
    // Whether the engine's own start-up splash has finished; the desktop shows none.
    std::function<bool()> m_isSplashFinished;

    // Operations of Part objects.
    rx::Subject<rx::Unit>& OnLogoEndAsObservable() { return m_subjectLogoEnd; }
    // The typed names, confirmed in the name dialog.
    void OnInputNameEnd(const std::string& heroineName, const std::string& userName);
    rx::Observable<rx::Unit> OnClickDataTransferAsObservable();
    void OnAgreeTermOfService();
    void OnDisagreeTermOfService();
    void OnClickOkDataTransfer(const std::string& userId, const std::string& code);
    void PlayTitleBgm();
    void StopTitleBgm();
    void RequestDownloadAssetBundle();
    void OnClickStart();

    // The chain's hold on the title buttons: locked while it or a transfer runs.
    void LockTitle();
    // Back at the idle title: the buttons react again (data transfer and cache clear only until
    // the chain has passed its button lock).
    void UnlockTitle();
    // Step 10: data transfer and cache clear stay off for the rest of the scene.
    void DisableTransferAndCacheClear();

    HeroineNameController* heroineNameController() const { return m_heroineNameController; }
    UserNameController* userNameController() const { return m_userNameController; }
    BootSequence& sequence() { return *m_sequence; }

    // The system scene is there and the boot has set itself up.
    bool isReady() const { return m_ready; }
    // The logos have gone and the title is shown.
    bool isTitleShown() const { return m_titleShown; }
    bool isTitleLocked() const { return m_titleLocked; }
    int startClickCount() const { return m_startClicks; }

    // The index of the title voice to play for a list of `count`, from a uniform draw in
    // [0, 1); nothing for an empty list.
    static std::optional<size_t> PickTitleVoice(size_t count, double uniform);

protected:
    void Start() override;

private:
    void OnSystemReady();
    engine::Routine CoWaitForSplash();
    void OnLogoEnd();
    void OnClickClearCache();
    void ApplyButtonLock();

    HeroineNameController* m_heroineNameController = nullptr;
    UserNameController* m_userNameController = nullptr;
    rx::Subject<rx::Unit> m_subjectLogoEnd;
    std::unique_ptr<BootSequence> m_sequence;
    std::unique_ptr<DataTransferRedeem> m_transfer;
    rx::SubscriptionBag m_subscriptions;

    bool m_ready = false;
    bool m_titleShown = false;
    bool m_titleLocked = false;
    bool m_transferAndCacheClearDisabled = false;
    int m_startClicks = 0;
};

}  // namespace game
