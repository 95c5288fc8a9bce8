#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace game {

class BootController;
class DialogDataTransfer;

// The title's data-transfer button: opens the transfer dialog and hands what the player typed
// to the boot controller.
class DataTransferController : public engine::Component {
public:
    // Settings of the scene; borrowed from it.
    BootController* m_controller = nullptr;
    DialogDataTransfer* m_dialog = nullptr;

    void Start() override;

private:
    void OnClickDataTransfer();

    rx::Subscription m_click;
};

}  // namespace game
