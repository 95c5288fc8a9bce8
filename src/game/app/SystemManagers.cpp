#include "game/app/SystemManagers.h"

#include "engine/core/GameObject.h"
#include "game/inventory/ElementManager.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"

namespace game {

void AddNetworkManagers(engine::GameObject& managers, engine::WebRequestPump* requests) {
    managers.AddComponent<Database>();
    auto& webApi = managers.AddComponent<WebAPIManager>();
    webApi.SetTransport(requests);
    managers.AddComponent<ElementManager>();
    // Before it wakes: with the server in use only the local categories are read from files.
    if (auto* store = managers.GetComponent<UserDataManager>()) {
        store->SetServer(&webApi.userDataServer());
    }
}

}  // namespace game
