#pragma once

#include <functional>
#include <string>

#include "game/net/BaseAPI.h"

namespace game {

// Storing the player's two names: both go into the Name record and up to the server in one
// post, so a stale post can never win over a newer one and a failed post is reported instead of
// losing the name. Names are stored as given; check them with PlayerName first.
class NameEntry {
public:
    // True when either name differs from the saved one, or the saved ones never reached the
    // server (their post was refused): then the same names are posted again.
    static bool IsChanged(const std::string& heroineName, const std::string& userName);
    // Logs the old and new names, stores both and saves Name (a local file only while the
    // server is not in use), then posts the Name record when the server is in use. `onSuccess`
    // runs once the server has it (at once without the server); `onFailed` gets an error answer.
    // With nothing changed, only OnStored runs and then `onSuccess`.
    static void Store(const std::string& heroineName, const std::string& userName,
                      std::function<void()> onSuccess, BaseAPI::FailedCallback onFailed);
    // What follows a stored name: the timer may apply a pause again (the name dialog keeps the
    // player away for a while).
    static void OnStored();

private:
    // The names in the Name record wait for a post the server has not taken yet.
    static inline bool s_unposted = false;
};

}  // namespace game
