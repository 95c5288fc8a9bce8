#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace game {

class TransferController;

// The option page's controller. For now it passes the transfer pair on to the page's transfer
// section; the page's other settings join it.
class OptionController : public engine::Component {
public:
    // Borrowed from the hub scene; null gives empty values.
    TransferController* m_transferController = nullptr;

    rx::Observable<std::string> OnChangeTransferUserIdAsObservable();
    rx::Observable<std::string> OnChangeTransferCodeAsObservable();
};

}  // namespace game
