/*
 * Takes each typed name from the input subject through PlayerName's check to NameEntry. NameEntry
 * stores both names together, so the kind decides which one is new and the saved record supplies
 * the other. The shown name is set without waiting for the server, and a refused post does not set
 * it back.
 */
#include "game/boot/PlayerNameController.h"

#include "base/Log.h"
#include "game/boot/NameEntry.h"
#include "game/boot/PlayerName.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"

namespace game {

void PlayerNameController::Awake() {
    m_inputSubscription =
        m_nameInput.Subscribe([this](const std::string& typed) { SetName(typed); });
}

void PlayerNameController::SetName(const std::string& typed) {
    auto name = PlayerName::Normalize(typed);
    if (!name) {
        base::Log::Warning("Name refused: " + name.error().message);
        NameEntry::OnStored();
        return;
    }
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    const UserSaveData::NameData& saved = store->nameData();
    const bool heroine = m_kind == Kind::Heroine;
    // A refused post ends the change as a stored one does: the timer may resume again.
    auto onFailed = [](int result, const std::string& message) {
        NameEntry::OnStored();
        WebAPIManager::OnNetworkFailedCommon(result, message);
    };
    NameEntry::Store(heroine ? *name : saved.heroineName, heroine ? saved.userName : *name, {},
                     onFailed);
    // Shows the trimmed name, not the typed one: "  ユキ " appears as "ユキ".
    SetShownName(*name);
}

}  // namespace game
