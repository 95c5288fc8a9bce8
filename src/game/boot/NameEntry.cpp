/*
 * Puts both names into the Name record, saves it and, when the API is in use, posts that record.
 * Where nothing needs posting, OnStored and onSuccess run before Store returns; after a post they
 * run from its success callback, and a failure goes to onFailed. The local record changes before
 * the post and is not rolled back when the post fails.
 */
#include "game/boot/NameEntry.h"

#include "base/Log.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CorePostAPI.h"
#include "game/save/UserDataManager.h"
#include "game/story/TimerManager.h"
#include "game/system/Indicator.h"

namespace game {
namespace {

void LogChange(const char* what, const std::string& before, const std::string& after) {
    if (before == after) return;
    base::Log::Info(std::string(what) + " : " + before + " -> " + after);
}

}  // namespace

bool NameEntry::IsChanged(const std::string& heroineName, const std::string& userName) {
    UserDataManager* store = UserDataManager::instance();
    // Without a data manager nothing counts as changed, so Store takes its early way out and still
    // calls onSuccess.
    if (!store) return false;
    const UserSaveData::NameData& names = store->nameData();
    return s_unposted || names.heroineName != heroineName || names.userName != userName;
}

void NameEntry::Store(const std::string& heroineName, const std::string& userName,
                      std::function<void()> onSuccess, BaseAPI::FailedCallback onFailed) {
    UserDataManager* store = UserDataManager::instance();
    if (!store || !IsChanged(heroineName, userName)) {
        OnStored();
        if (onSuccess) onSuccess();
        return;
    }
    UserSaveData::NameData& names = store->nameData();
    LogChange("heroineName", names.heroineName, heroineName);
    LogChange("userName", names.userName, userName);
    names.heroineName = heroineName;
    names.userName = userName;
    store->Save(SaveDataType::Name);

    WebAPIManager* manager = WebAPIManager::instance();
    CorePostAPI* api = manager && manager->isUseAPI() ? manager->corePost() : nullptr;
    if (!api) {
        OnStored();
        if (onSuccess) onSuccess();
        return;
    }
    // Emptied first, so that the push_back below leaves exactly one core in the request.
    api->requestData = {};
    api->requestData.cores.push_back(
        CorePostAPI::CreateCore(std::string(SaveDataTypeName(SaveDataType::Name)),
                                store->GetRecordJson(SaveDataType::Name)));
    // Set before sending because the record already holds the new names: after a failed post they
    // would compare equal to the saved ones, and without the flag a second try would be skipped.
    s_unposted = true;
    api->onPostSuccess = [onSuccess = std::move(onSuccess)](const CorePostAPI::Response&) {
        s_unposted = false;
        Indicator::Show(false);
        OnStored();
        if (onSuccess) onSuccess();
    };
    // An empty onFailed is replaced by the common network handler, so a failure is always handed
    // to something.
    api->SetOnPostFailed(onFailed ? std::move(onFailed)
                                  : BaseAPI::FailedCallback(WebAPIManager::OnNetworkFailedCommon));
    Indicator::Show(true);
    api->OnClick();
}

void NameEntry::OnStored() {
    if (!TimerManager::exists()) return;
    TimerManager* timer = TimerManager::instance();
    timer->SetIsConnectResume(true);
    if (timer->isConnectWait()) timer->AddTimeSuspend();
}

}  // namespace game
