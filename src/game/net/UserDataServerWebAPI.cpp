/*
 * Sends save records to the server as one batch of core records and copies the saved identity into
 * Database.
 */
#include "game/net/UserDataServerWebAPI.h"

#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CorePostAPI.h"

namespace game {

bool UserDataServerWebAPI::isUseAPI() const {
    return WebAPIManager::exists() && WebAPIManager::instance()->isUseAPI();
}

void UserDataServerWebAPI::PostCores(std::vector<std::pair<SaveDataType, base::Json>> records,
                                     OnSuccess onSuccess) {
    WebAPIManager* manager = WebAPIManager::instance();
    CorePostAPI* api = manager ? manager->corePost() : nullptr;
    // Without a manager or its endpoint the records are dropped here and onSuccess does not run.
    if (!api) return;
    CorePostAPI::RequestData request;
    for (const auto& [type, json] : records) {
        request.cores.push_back(CorePostAPI::CreateCore(std::string(SaveDataTypeName(type)), json));
    }
    // The endpoint is one shared object, so a later PostCores call replaces these fields and
    // callbacks.
    api->requestData = std::move(request);
    api->onPostSuccess = [manager,
                          onSuccess = std::move(onSuccess)](const CorePostAPI::Response& response) {
        manager->HideBusy();
        if (onSuccess) {
            base::Json answer;
            answer["result"] = response.result;
            answer["message"] = response.message;
            answer["server_at"] = response.server_at;
            onSuccess(answer);
        }
    };
    api->SetOnPostFailed(WebAPIManager::OnNetworkFailedCommon);
    // The indicator goes up before sending and comes down in the success callback or in
    // OnNetworkFailedCommon.
    manager->ShowBusy();
    api->OnClick();
}

void UserDataServerWebAPI::ReferToDatabase(const UserSaveData::UserData& user) {
    if (Database* database = Database::instance()) {
        database->updateUser({user.userId, user.simpleId, user.accessKey});
    }
}

}  // namespace game
