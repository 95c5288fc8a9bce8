/*
 * Brings the local save data in line with the account in use. One function writes the account's
 * identity into the user record, and the other clears the progress that belonged to the previous
 * account.
 */
#include "game/boot/AccountState.h"

#include <array>
#include <string>

#include "base/Log.h"
#include "game/inventory/ElementManager.h"
#include "game/save/UserDataManager.h"
#include "game/story/TimerManager.h"

namespace game {

void AccountState::ReferDbUserToUserData(const wire::DbUser& user, const char* what) {
    base::Log::Info(std::string(what) + " : userId = " + user.userId +
                    ", simpleId = " + user.simpleId);
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    UserSaveData::UserData& record = store->userData();
    record.userId = user.userId;
    record.simpleId = user.simpleId;
    record.accessKey = user.accessKey;
    // The record is filled before it is saved and passed on, so both steps see the new ids and
    // key.
    store->Save(SaveDataType::User);
    store->ReferToDatabase();
}

void AccountState::ResetForTransferredAccount() {
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    // The User category is not in this list, so the stored identity survives the reset.
    constexpr std::array Categories = {
        SaveDataType::Transfer, SaveDataType::Name,   SaveDataType::Story, SaveDataType::Time,
        SaveDataType::Item,     SaveDataType::Unlock, SaveDataType::Coin};
    for (SaveDataType type : Categories) {
        store->InitData(type);
        // Each category is saved right after its reset, so the old values do not remain in the
        // saved data.
        store->Save(type);
    }
    store->ClearSaveDataForElement();
    // An empty list goes through the same handler as a fetched one.
    if (ElementManager::exists()) ElementManager::instance()->onElementGetListSuccess({});
    if (TimerManager::exists()) TimerManager::instance()->ResetForAccountChange();
    base::Log::Info("The previous account's data was reset.");
}

}  // namespace game
