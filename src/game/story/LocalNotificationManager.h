#pragma once

#include <string>

#include "game/External/SingletonComponent.h"

namespace engine {
class NotificationService;
}

namespace game {

// The game's way to the device's local notifications. Holds no state of its own: each call
// goes to the notification service of the run. Without a service (none configured and none
// installed by the host) every call does nothing and notifications count as not permitted.
class LocalNotificationManager : public External::SingletonComponent<LocalNotificationManager> {
public:
    // Schedules one notification `second` seconds from now.
    void Regist(int second, const std::string& message, const std::string& title);
    // Cancels every scheduled notification.
    void Cancel();
    bool IsPermitted();
    // Opens the system's notification settings of the game, where the device has them.
    void OpenAppSetting();

    // Configured field: the service in use (borrowed; the System scene's builder hands it the
    // host's); empty = none.
    engine::NotificationService* m_service = nullptr;

protected:
    // Prepares the service and its channel.
    void Initialize() override;

private:
    engine::NotificationService* service() const;
};

}  // namespace game
