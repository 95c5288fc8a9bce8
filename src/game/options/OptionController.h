#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace game {

class HeroineNameController;
class NotificationController;
class TransferController;
class UserNameController;

// The option page's data sources: the two names, the transfer pair, the notification switch,
// and the support page.
class OptionController : public engine::Component {
public:
    // Borrowed from the hub scene; a missing one gives empty values and ignores writes.
    UserNameController* m_userNameController = nullptr;
    HeroineNameController* m_heroineNameController = nullptr;
    TransferController* m_transferController = nullptr;
    NotificationController* m_notificationController = nullptr;

    // The shown names; writing one stores nothing.
    void SetUserName(const std::string& name);
    void SetHeroineName(const std::string& name);
    // The notification switch as shown; writing it stores nothing.
    void SetLocalNotification(bool enable);

    rx::Observable<std::string> OnChangeUserNameAsObservable();
    rx::Observable<std::string> OnChangeHeroineNameAsObservable();
    rx::Observable<std::string> OnChangeTransferUserIdAsObservable();
    rx::Observable<std::string> OnChangeTransferCodeAsObservable();
    rx::Observable<bool> OnChangeLocalNotificationAsObservable();

    // The player chose on or off: logged, shown, and stored in Config (saved) when it differs
    // from the saved setting.
    void OnChangeLocalNotificationFromView(bool enable);
    // Opens the support page in the in-app web view.
    void OnClickSupport();

    std::string typeName() const override { return "OptionController"; }
};

}  // namespace game
