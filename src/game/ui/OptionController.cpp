#include "game/ui/OptionController.h"

#include "game/ui/TransferController.h"

namespace game {
namespace {

// An observable that delivers one empty text, as an unset property would.
rx::Observable<std::string> Empty() {
    return rx::Observable<std::string>([](rx::Observable<std::string>::Observer observer) {
        observer(std::string());
        return rx::Subscription{};
    });
}

}  // namespace

rx::Observable<std::string> OptionController::OnChangeTransferUserIdAsObservable() {
    return m_transferController ? m_transferController->OnChangeUserIdAsObservable() : Empty();
}

rx::Observable<std::string> OptionController::OnChangeTransferCodeAsObservable() {
    return m_transferController ? m_transferController->OnChangeCodeAsObservable() : Empty();
}

}  // namespace game
