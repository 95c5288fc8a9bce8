#pragma once

#include "wire/DbUser.h"

namespace game {

// The device's account as the boot changes it.
class AccountState {
public:
    // The identity the server answered (registration, look-up, transfer) becomes this device's:
    // stored in the User record, saved at once and mirrored for the request headers. Logs the
    // user id and simple id under `what`; never the access key.
    static void ReferDbUserToUserData(const wire::DbUser& user, const char* what);

    // After a transfer the memory still holds the old account: its story, unlocks, items,
    // names, coins, time, elements and transfer code would later be posted into the new
    // account. Resets every category the server restores (and the transfer code and coins),
    // saves them, and clears the element copy and the interval timer. The configuration and
    // debug settings stay, as they belong to the device.
    static void ResetForTransferredAccount();
};

}  // namespace game
