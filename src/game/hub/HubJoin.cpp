#include "game/hub/HubJoin.h"

#include <functional>
#include <string>

#include "base/Log.h"
#include "game/boot/AccessPointStep.h"
#include "game/boot/ServerSaveDataRestore.h"
#include "game/inventory/ElementManager.h"
#include "game/net/BaseAPI.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/CoreGetFirstKeyAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/save/UserDataManager.h"
#include "game/ui/Dialog.h"

namespace game {
namespace {

// One request's outcome, shared with its handlers.
struct Step {
    bool done = false;
    bool success = false;
};

// True while an answer may still come: the request runs or the retry dialog is up.
bool AnswerMayStillCome(const BaseAPI* api) {
    if (!api->isDone()) return true;
    if (!Dialog::exists()) return false;
    const DialogBase* retry = Dialog::instance()->GetDialogData(Dialog::Type::Ok);
    return retry && (retry->isOpen() || retry->isAnimating());
}

void Fail(const std::shared_ptr<Step>& step, const char* what) {
    base::Log::Warning(std::string("OutGame: joining the server failed at ") + what);
    step->done = true;
    step->success = false;
}

BaseAPI::FailedCallback Failed(const std::shared_ptr<Step>& step) {
    return [step](int, const std::string&) {
        step->done = true;
        step->success = false;
    };
}

void Register(UserRegistAPI* api, const std::shared_ptr<Step>& step) {
    api->onPostSuccess = [step](const auto&) {
        UserDataManager* store = UserDataManager::instance();
        const Database* database = Database::instance();
        if (store && database) {
            store->userData() = {database->userId(), database->accessKey(), database->simpleId()};
            store->Save(SaveDataType::User);
        }
        step->done = step->success = true;
    };
    api->SetOnPostFailed(Failed(step));
}

void Restore(CoreGetFirstKeyAPI* api, const std::shared_ptr<Step>& step) {
    api->onPostSuccess = [step](const CoreGetFirstKeyAPI::Response& response) {
        ApplyServerSaveData(response.cores);
        step->done = step->success = true;
    };
    api->SetOnPostFailed(Failed(step));
}

// The boot's access point step: the origin of every request and of the content bundles.
void FetchAccessPoint(const std::shared_ptr<Step>& step) {
    RequestAccessPoint([step] { step->done = step->success = true; }, Failed(step));
}

ElementManager::SuccessCallback<ElementGetListAPI::Response> ApplyElements(
    const std::shared_ptr<Step>& step) {
    return [step](const ElementGetListAPI::Response& answer) {
        if (UserDataManager* store = UserDataManager::instance()) {
            store->ClearSaveDataForElement();
            for (const wire::DbElement& element : answer.elements) {
                store->SetElement(element.elementId, element.count);
            }
        }
        step->done = step->success = true;
    };
}

// Waits for the outcome of a request already sent.
engine::Routine CoWait(BaseAPI* api, std::shared_ptr<Step> step, const char* what) {
    co_await engine::NextFrame();
    while (!step->done) {
        if (!AnswerMayStillCome(api)) {
            Fail(step, what);
            break;
        }
        co_await engine::NextFrame();
    }
}

// Runs one request and waits for its outcome.
engine::Routine CoAsk(BaseAPI* api, std::shared_ptr<Step> step, const char* what) {
    co_await api->Request();
    co_await CoWait(api, std::move(step), what);
}

}  // namespace

engine::Routine HubJoin::CoJoin(std::shared_ptr<Outcome> outcome) {
    WebAPIManager* api = WebAPIManager::instance();
    UserDataManager* store = UserDataManager::instance();
    if (!api || !store || !ElementManager::exists()) {
        outcome->done = true;
        co_return;
    }
    auto registered = std::make_shared<Step>();
    if (store->IsRegisteredUser()) {
        store->ReferToDatabase();
        registered->done = registered->success = true;
    } else {
        Register(api->userRegist(), registered);
        co_await CoAsk(api->userRegist(), registered, "/user");
    }
    auto accessPoint = std::make_shared<Step>();
    if (registered->success) {
        FetchAccessPoint(accessPoint);
        co_await CoWait(api->accessPointGet(), accessPoint, "/access_point");
    }
    auto restored = std::make_shared<Step>();
    if (accessPoint->success) {
        Restore(api->coreGetFirstKey(), restored);
        co_await CoAsk(api->coreGetFirstKey(), restored, "/core");
    }
    auto listed = std::make_shared<Step>();
    if (restored->success) {
        auto onListed = ApplyElements(listed);
        auto onFailed = Failed(listed);
        co_await ElementManager::instance()->RefreshElementList(std::move(onListed),
                                                                std::move(onFailed));
        if (!listed->done) Fail(listed, "/element");
    }
    outcome->done = true;
    outcome->success = listed->success;
}

}  // namespace game
