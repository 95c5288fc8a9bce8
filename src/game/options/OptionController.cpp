/*
 * Passes the option page's reads and writes on to the borrowed name, transfer and notification
 * controllers. Writes to an absent controller are dropped, while its observable is replaced by one
 * that delivers a single fixed value, so views can subscribe without checking. The player's
 * notification choice is shown first and then compared with Config, which is saved only on a
 * difference.
 */
#include "game/options/OptionController.h"

#include "base/Log.h"
#include "game/boot/PlayerNameController.h"
#include "game/save/UserDataManager.h"
#include "game/story/NotificationController.h"
#include "game/ui/TransferController.h"
#include "game/ui/WebViewManager.h"

namespace game {
namespace {

// An observable that delivers one value, as an unset property would.
template <typename T>
rx::Observable<T> Just(T value) {
    // The value is captured by copy and handed over inside Subscribe itself; nothing follows it,
    // so the returned subscription is empty.
    return rx::Observable<T>([value](typename rx::Observable<T>::Observer observer) {
        observer(value);
        return rx::Subscription{};
    });
}

}  // namespace

void OptionController::SetUserName(const std::string& name) {
    if (m_userNameController) m_userNameController->SetUserName(name);
}

void OptionController::SetHeroineName(const std::string& name) {
    if (m_heroineNameController) m_heroineNameController->SetHeroineName(name);
}

void OptionController::SetLocalNotification(bool enable) {
    if (m_notificationController) m_notificationController->SetUse(enable);
}

rx::Observable<std::string> OptionController::OnChangeUserNameAsObservable() {
    return m_userNameController ? m_userNameController->OnChangeNameAsObservable()
                                : Just(std::string());
}

rx::Observable<std::string> OptionController::OnChangeHeroineNameAsObservable() {
    return m_heroineNameController ? m_heroineNameController->OnChangeNameAsObservable()
                                   : Just(std::string());
}

rx::Observable<std::string> OptionController::OnChangeTransferUserIdAsObservable() {
    return m_transferController ? m_transferController->OnChangeUserIdAsObservable()
                                : Just(std::string());
}

rx::Observable<std::string> OptionController::OnChangeTransferCodeAsObservable() {
    return m_transferController ? m_transferController->OnChangeCodeAsObservable()
                                : Just(std::string());
}

rx::Observable<bool> OptionController::OnChangeLocalNotificationAsObservable() {
    // Without a notification controller the switch reads as on.
    return m_notificationController ? m_notificationController->OnChangeUseAsObservable()
                                    : Just(true);
}

void OptionController::OnChangeLocalNotificationFromView(bool enable) {
    base::Log::Info(std::string("LocalNotification : ") + (enable ? "True" : "False"));
    // Shown before the store is looked at, so the shown switch follows even when the early return
    // below skips saving.
    SetLocalNotification(enable);
    UserDataManager* store = UserDataManager::instance();
    // With notice already true, choosing on again ends here and writes nothing.
    if (!store || store->configData().notice == enable) return;
    store->configData().notice = enable;
    store->Save(SaveDataType::Config);
}

void OptionController::OnClickSupport() {
    base::Log::Info("Click : Support");
    if (WebViewManager* web = WebViewManager::instance()) web->OpenSupportPage();
}

}  // namespace game
