/*
 * Forwards the game's notification calls to a borrowed service. Initialize sets up the channel and
 * logs when that fails or when there is no service. The other methods fetch the service anew on
 * each call and skip the work when it is null.
 */
#include "game/story/LocalNotificationManager.h"

#include "base/Log.h"
#include "engine/platform/NotificationService.h"

namespace game {
engine::NotificationService* LocalNotificationManager::service() const { return m_service; }

void LocalNotificationManager::Initialize() {
    engine::NotificationService* notifications = service();
    if (!notifications) {
        base::Log::Warning("LocalNotificationManager : no notification service");
        return;
    }
    engine::NotificationChannel channel;
    channel.id = "interval_time";
    channel.name = "Tobirune";
    channel.description = "The next chapter can be read";
    // A failure is only logged: m_service stays set, so later calls are still forwarded to it.
    if (auto status = notifications->Initialize(channel); !status) {
        base::Log::Error("LocalNotificationManager : " + status.error().message);
    }
}

void LocalNotificationManager::Regist(int second, const std::string& message,
                                      const std::string& title) {
    if (engine::NotificationService* notifications = service()) {
        // Widened before multiplying, because the product passes the range of a 32-bit int from
        // 2147484 seconds, about 25 days. 90 seconds become 90000 ms.
        notifications->Schedule(title, message, static_cast<std::int64_t>(second) * 1000);
    }
}

void LocalNotificationManager::Cancel() {
    if (engine::NotificationService* notifications = service()) {
        notifications->CancelAllScheduled();
    }
}

bool LocalNotificationManager::IsPermitted() {
    engine::NotificationService* notifications = service();
    return notifications && notifications->IsPermitted();
}

void LocalNotificationManager::OpenAppSetting() {
    if (engine::NotificationService* notifications = service()) notifications->OpenAppSettings();
}

}  // namespace game
