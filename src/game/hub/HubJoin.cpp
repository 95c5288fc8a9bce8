/*
 * Makes the server calls a hub needs, one after another, in a coroutine that reports through a
 * shared Outcome. The player's identity comes first, then the access point, then the core and
 * element data, and last the coin balance and product sets. A failed call up to /core ends the
 * chain at once; from /element on, a failure only skips that call's own data. `done` tells that
 * the chain is over, and `success` that the element list, and so each call before it, was
 * answered.
 */
#include "game/hub/HubJoin.h"

#include <string>

#include "base/Log.h"
#include "game/boot/ServerSaveDataRestore.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/inventory/ElementManager.h"
#include "game/net/BaseAPI.h"
#include "game/net/Database.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/AccessPointGetAPI.h"
#include "game/net/api/CoinGetAPI.h"
#include "game/net/api/CoreGetFirstKeyAPI.h"
#include "game/net/api/ElementGetListAPI.h"
#include "game/net/api/ProductSetGetListAPI.h"
#include "game/net/api/UserRegistAPI.h"
#include "game/save/UserDataManager.h"
#include "game/tables/ShopDataManager.h"

namespace game {
namespace {

// Logs a step that did not answer and tells whether the chain may go on.
template <typename Result>
bool Answered(const Result& result, const char* what) {
    if (result.isAnswered()) return true;
    base::Log::Warning(std::string("OutGame: joining the server failed at ") + what + " (" +
                       std::to_string(result.result) + ")");
    return false;
}

}  // namespace

engine::Routine HubJoin::CoJoin(std::shared_ptr<Outcome> outcome) {
    WebAPIManager* api = WebAPIManager::instance();
    UserDataManager* store = UserDataManager::instance();
    ElementManager* elements = ElementManager::exists() ? ElementManager::instance() : nullptr;
    // Set early so that a missing manager leaves `done` true and `success` false, and a caller
    // waiting on `done` is not left hanging.
    outcome->done = true;
    if (!api || !store || !elements) co_return;
    outcome->done = false;

    if (store->IsRegisteredUser()) {
        store->ReferToDatabase();
    } else {
        auto registerCall = api->userRegist()->Call({});
        UserRegistAPI::Result registered = co_await std::move(registerCall);
        if (!Answered(registered, "/user")) {
            outcome->done = true;
            co_return;
        }
        // After a successful answer the new identity is read from Database. Saving it at once,
        // before the next request, keeps it even when a later step fails.
        const Database* database = Database::instance();
        store->userData() = {database->userId(), database->accessKey(), database->simpleId()};
        store->Save(SaveDataType::User);
    }

    // As the boot does: the answer is the origin of every request and of the content bundles.
    BaseAPI::initAccessPoint();
    auto pointCall = api->accessPointGet()->Call();
    AccessPointGetAPI::Result point = co_await std::move(pointCall);
    if (!Answered(point, "/access_point")) {
        outcome->done = true;
        co_return;
    }
    AssetBundleManager::Setup(point.response.access_point);

    auto coresCall = api->coreGetFirstKey()->Call();
    CoreGetFirstKeyAPI::Result cores = co_await std::move(coresCall);
    if (!Answered(cores, "/core")) {
        outcome->done = true;
        co_return;
    }
    ApplyServerSaveData(cores.response.cores);

    auto listCall = api->elementGetList()->Call();
    ElementGetListAPI::Result list = co_await std::move(listCall);
    if (Answered(list, "/element")) {
        elements->onElementGetListSuccess(list.response.elements);
        // Clearing first drops the counts of elements absent from the server's list; setting the
        // listed ones alone would leave those behind.
        store->ClearSaveDataForElement();
        for (const wire::DbElement& element : list.response.elements) {
            store->SetElement(element.elementId, element.count);
        }
        // `done` is still false here and stays so until the coin and product set calls have ended,
        // so a caller that waits on `done` also waits for them.
        outcome->success = true;
    }

    // The balance and the sets on sale, as the boot reads them; the shop works without them.
    auto coinCall = api->coinGet()->Call();
    CoinGetAPI::Result coin = co_await std::move(coinCall);
    if (Answered(coin, "/coin")) {
        // The two balances are kept as one sum: a coin of 300 and a coinFree of 50 are stored as
        // 350.
        store->coinData().coin = coin.response.coin.coin + coin.response.coin.coinFree;
        store->Save(SaveDataType::Coin);
    }
    auto setsCall = api->productSetGetList()->Call();
    ProductSetGetListAPI::Result sets = co_await std::move(setsCall);
    if (Answered(sets, "/product_set") && ShopDataManager::exists()) {
        ShopDataManager::instance()->SetShopDataFormProductSet(sets.response.product_sets);
    }
    outcome->done = true;
}

}  // namespace game
