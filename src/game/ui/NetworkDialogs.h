#pragma once

#include "engine/core/Component.h"
#include "game/net/NetworkUI.h"

namespace game {

class DialogBase;

// The System scene's side of web calls: the busy indicator, the retry dialog and the common
// error and maintenance dialogs, through the Ok dialog. Hands itself to the web API manager when
// it wakes and takes itself back when destroyed.
class NetworkDialogs final : public engine::Component, public NetworkUI {
public:
    void ShowBusy() override;
    void HideBusy() override;
    void ShowRetry(RetryReason reason, std::function<void()> onRetry,
                   std::function<void()> onGiveUp) override;
    void ShowRefusal(int errorCode, RoutineFactory coUnloadScene) override;
    engine::Routine CoUnloadCurrentScene() override;

    void Awake() override;
    void OnDestroy() override;

private:
    // Opens the Ok dialog with its one action, pressable through any touch block.
    void OpenTouchable(DialogBase& dialog, std::function<void()> action);

    // This holds one suspension of the touch block until the dialog's button is pressed.
    bool m_suspendedBlock = false;
};

}  // namespace game
