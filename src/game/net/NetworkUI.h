#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace game {

// What the player sees of web calls: the busy indicator and the dialogs after a failure. The web
// API layer only tells; the System scene fills this in with its indicator, its dialogs and the
// way back to the boot scene (see WebAPIManager::SetNetworkUI).
class NetworkUI {
public:
    using RoutineFactory = std::function<engine::Routine()>;

    virtual ~NetworkUI() = default;

    virtual void ShowBusy() = 0;
    virtual void HideBusy() = 0;
    // Why a call could not reach the server: the network, or a server that could not be trusted
    // (its certificate did not verify).
    enum class RetryReason { Network, Untrusted, Num };

    // The retry dialog, worded for `reason`: its button calls onRetry. A dialog that also lets the
    // player give up calls onGiveUp instead (the game's own offers only the retry, as its design
    // says).
    virtual void ShowRetry(RetryReason reason, std::function<void()> onRetry,
                           std::function<void()> onGiveUp) = 0;
    // The common error or maintenance dialog for a refusal code other than 0; its button returns
    // to the boot scene (unloading with `coUnloadScene` when given) unless the player is there
    // already or the code is of kind Pass.
    virtual void ShowRefusal(int errorCode, RoutineFactory coUnloadScene) = 0;
    // The standard unload of the current content scene before returning to the boot scene.
    virtual engine::Routine CoUnloadCurrentScene() = 0;
};

}  // namespace game
