/*
 * Keeps a local list of element counts that follows the server's replies. A full list reply
 * replaces the list, while replies about single elements overwrite their counts; both happen
 * before the caller's success callback, which can therefore read the new values. Checks judge a
 * change against the local list, and the server variants fetch first and judge afterwards. When no
 * API object is available, a callback request ends without calling either callback.
 */
#include "game/inventory/ElementManager.h"

#include "base/Log.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/tables/ElementTableManager.h"

namespace game {
namespace {

// May be null, so each request tests it before taking its API object.
WebAPIManager* Api() { return WebAPIManager::instance(); }

}  // namespace

// Lets callers pass an empty failure callback and still get the common network error handling.
ElementManager::FailedCallback ElementManager::OrCommon(FailedCallback onFailed) {
    if (onFailed) return onFailed;
    return [](int result, const std::string& message) {
        WebAPIManager::OnNetworkFailedCommon(result, message);
    };
}

engine::Routine ElementManager::RequestApi_ElementGetList(
    SuccessCallback<ElementGetListAPI::Response> onSuccess, FailedCallback onFailed) {
    ElementGetListAPI* api = Api() ? Api()->elementGetList() : nullptr;
    if (!api) co_return;
    // The handlers are set on the API object before Request is awaited. This one captures the
    // manager itself, which must still exist when the reply arrives.
    api->onPostSuccess = [this, onSuccess](const ElementGetListAPI::Response& response) {
        onElementGetListSuccess(response.elements);
        if (onSuccess) onSuccess(response);
    };
    api->SetOnPostFailed(OrCommon(std::move(onFailed)));
    co_await api->Request();
}

engine::Routine ElementManager::RefreshElementList(
    SuccessCallback<ElementGetListAPI::Response> onSuccess, FailedCallback onFailed) {
    co_await RequestApi_ElementGetList(std::move(onSuccess), std::move(onFailed));
}

engine::Routine ElementManager::RequestApi_ElementGet(
    int id, SuccessCallback<ElementGetAPI::Response> onSuccess, FailedCallback onFailed) {
    ElementGetAPI* api = Api() ? Api()->elementGet() : nullptr;
    if (!api) co_return;
    api->elementId = id;
    api->onPostSuccess = [this, onSuccess](const ElementGetAPI::Response& response) {
        // Adds the element to the local list if it was not there yet.
        onElementSingleSuccess(response.element);
        if (onSuccess) onSuccess(response);
    };
    api->SetOnPostFailed(OrCommon(std::move(onFailed)));
    co_await api->Request();
}

engine::Routine ElementManager::RequestApi_ElementAdd(
    int id, int count, SuccessCallback<ElementAddAPI::Response> onSuccess,
    FailedCallback onFailed) {
    ElementAddAPI* api = Api() ? Api()->elementAdd() : nullptr;
    if (!api) co_return;
    api->elementId = id;
    api->count = count;
    api->onPostSuccess = [this, onSuccess](const ElementAddAPI::Response& response) {
        // The reply's count is stored as the new total, not added: with 5 held, a request for 3
        // more that answers 8 leaves 8.
        onElementSingleSuccess(response.element);
        if (onSuccess) onSuccess(response);
    };
    api->SetOnPostFailed(OrCommon(std::move(onFailed)));
    co_await api->Request();
}

engine::Routine ElementManager::RequestApi_ElementAddList(
    ElementAddListAPI::RequestData param, SuccessCallback<ElementAddListAPI::Response> onSuccess,
    FailedCallback onFailed) {
    ElementAddListAPI* api = Api() ? Api()->elementAddList() : nullptr;
    if (!api) co_return;
    api->requestData = std::move(param);
    api->onPostSuccess = [this, onSuccess](const ElementAddListAPI::Response& response) {
        // Touches just the elements named in the reply; the others keep their counts.
        for (const auto& element : response.elements) onElementSingleSuccess(element);
        if (onSuccess) onSuccess(response);
    };
    api->SetOnPostFailed(OrCommon(std::move(onFailed)));
    co_await api->Request();
}

// Hands the outcome back to the awaiting caller instead of using callbacks. Without an API object
// the caller gets a default result, and the local list changes only when the call was answered.
engine::Co<ElementGetListAPI::Result> ElementManager::CoRefreshElementList() {
    ElementGetListAPI* api = Api() ? Api()->elementGetList() : nullptr;
    if (!api) co_return ElementGetListAPI::Result{};
    auto call = api->Call();
    ElementGetListAPI::Result result = co_await std::move(call);
    if (result.isAnswered()) onElementGetListSuccess(result.response.elements);
    co_return result;
}

// Awaitable counterpart of the list add; an answered reply is merged into the local list element
// by element before the result is returned.
engine::Co<ElementAddListAPI::Result> ElementManager::CoAddElementList(
    std::vector<wire::DbElement> elements) {
    ElementAddListAPI* api = Api() ? Api()->elementAddList() : nullptr;
    if (!api) co_return ElementAddListAPI::Result{};
    ElementAddListAPI::RequestData request;
    request.elements = std::move(elements);
    auto call = api->Call(request);
    ElementAddListAPI::Result result = co_await std::move(call);
    if (result.isAnswered()) {
        for (const auto& element : result.response.elements) onElementSingleSuccess(element);
    }
    co_return result;
}

engine::Routine ElementManager::AddElement(int id, int count,
                                           SuccessCallback<ElementAddAPI::Response> onSuccess,
                                           FailedCallback onFailed) {
    co_await RequestApi_ElementAdd(id, count, std::move(onSuccess), std::move(onFailed));
}

engine::Routine ElementManager::AddElement(std::string key, int count,
                                           SuccessCallback<ElementAddAPI::Response> onSuccess,
                                           FailedCallback onFailed) {
    int id = 0;
    // The local list is asked first, then the element table, so an element the player does not
    // hold yet can still be added by key. The first lookup logs its miss even when the table then
    // knows the key.
    if (const ElementData* entry = getElementData(key)) {
        id = entry->Id;
    } else if (const auto* row = ElementTableManager::exists()
                                     ? ElementTableManager::instance()->Get(std::string_view(key))
                                     : nullptr) {
        id = row->elementId;
    } else {
        base::Log::Error("Not get table data. Key：" + key);
        // An unknown key sends no request and calls neither callback.
        co_return;
    }
    co_await RequestApi_ElementAdd(id, count, std::move(onSuccess), std::move(onFailed));
}

engine::Routine ElementManager::AddElementList(
    std::vector<wire::DbElement> elements, SuccessCallback<ElementAddListAPI::Response> onSuccess,
    FailedCallback onFailed) {
    ElementAddListAPI::RequestData param;
    param.elements = std::move(elements);
    co_await RequestApi_ElementAddList(std::move(param), std::move(onSuccess), std::move(onFailed));
}

engine::Routine ElementManager::AddElementList(
    std::vector<RequestAddElementData> dataList,
    SuccessCallback<ElementAddListAPI::Response> onSuccess, FailedCallback onFailed) {
    std::vector<wire::DbElement> elements;
    for (const auto& data : dataList) {
        // Keys are resolved through the local list alone, unlike the single add, which also asks
        // the table. A key not found here is left out of the request.
        for (const auto& entry : m_elementList) {
            if (entry.Key == data.Key) {
                elements.push_back({entry.Id, data.Value});
                break;
            }
        }
    }
    co_await AddElementList(std::move(elements), std::move(onSuccess), std::move(onFailed));
}

// An element that is not in the list counts as 0, though the lookup logs an error.
int ElementManager::GetElementCount(int id) const {
    const ElementData* entry = getElementData(id);
    return entry ? entry->Count : 0;
}

int ElementManager::GetElementCount(const std::string& key) const {
    const ElementData* entry = getElementData(key);
    return entry ? entry->Count : 0;
}

// The pointer leads into the list's own storage. Use it before the list is next refilled or
// extended, and do not hold it across an await.
const ElementManager::ElementData* ElementManager::getElementData(int elementId) const {
    for (const auto& entry : m_elementList) {
        if (entry.Id == elementId) return &entry;
    }
    base::Log::Error("Not regist data. ElementId：" + std::to_string(elementId));
    return nullptr;
}

const ElementManager::ElementData* ElementManager::getElementData(
    const std::string& elementKey) const {
    for (const auto& entry : m_elementList) {
        if (entry.Key == elementKey) return &entry;
    }
    base::Log::Error("Not regist data. ElementKey：" + elementKey);
    return nullptr;
}

ElementManager::ElementData& ElementManager::registElementData(int elementId) {
    for (auto& entry : m_elementList) {
        if (entry.Id == elementId) return entry;
    }
    // The new entry has no key or type until a full list reply rebuilds it from the table. Until
    // then a lookup by its table key misses it.
    m_elementList.push_back({"", elementId, 0, EElementType::None});
    // The reference holds until the list next changes size.
    return m_elementList.back();
}

// Decides whether a stored count may change by the given amount, which is negative when spending.
// The rule depends on the element's type.
bool ElementManager::checkValue(const ElementData* entry, int value) {
    // With nothing stored there is nothing to spend, so a negative amount is refused.
    if (!entry) return value >= 0;
    // Summed in a wider type so that two large ints cannot overflow.
    const long long total = static_cast<long long>(entry->Count) + value;
    switch (entry->Type) {
        case EElementType::Item:
            return total >= 0;
        case EElementType::Favorability:
            // From 95, adding 5 reaches 100 and passes; adding 6 gives 101 and fails.
            return total >= 0 && total <= 100;
        case EElementType::Time:
            if (entry->Id == UserDataManager::ElementKeyTimeDataCarryOverTime) {
                // Carried-over time can be topped up only when none is left. With 10 stored,
                // adding 5 is refused while spending 4 is allowed.
                return total >= 0 && (entry->Count <= 0 || value <= 0);
            }
            return total >= 0;
        case EElementType::None:
            // Entries without a known type are not limited.
            return true;
    }
    return true;
}

bool ElementManager::Check_Local(int id, int value) const {
    // An id missing from the list still reaches the rule as null, so adding to it passes and
    // spending fails.
    return checkValue(getElementData(id), value);
}

bool ElementManager::Check_Local(const wire::DbElement& element) const {
    return Check_Local(element.elementId, element.count);
}

bool ElementManager::Check_Local(const std::string& key, int value) const {
    const ElementData* entry = getElementData(key);
    // Stricter than the check by id: an unknown key fails whatever the amount.
    return entry && checkValue(entry, value);
}

bool ElementManager::Check_Local(const RequestAddElementData& element) const {
    return Check_Local(element.Key, element.Value);
}

// Stops at the first entry that fails and logs it; an empty list passes. Each entry is judged
// alone against the stored count.
bool ElementManager::Check_Local(const std::vector<wire::DbElement>& elements) const {
    for (const auto& element : elements) {
        if (!Check_Local(element)) {
            base::Log::Error("Data error. ElementId：" + std::to_string(element.elementId));
            return false;
        }
    }
    return true;
}

bool ElementManager::Check_Local(const std::vector<RequestAddElementData>& elements) const {
    for (const auto& element : elements) {
        if (!Check_Local(element)) {
            base::Log::Error("Data error. ElementKey：" + element.Key);
            return false;
        }
    }
    return true;
}

// The callbacks below are named before they are awaited on: GCC 12 destroys a lambda written
// inside a co_await expression twice, which frees what it captured twice.

engine::Routine ElementManager::Check_Sarver(int id, int count, CheckCallback callback) {
    SuccessCallback<ElementGetAPI::Response> onSuccess =
        [this, id, count, callback](const ElementGetAPI::Response&) {
            // Runs after the reply's count has been stored, so the lookup sees the server's value.
            if (callback) callback(checkValue(getElementData(id), count));
        };
    // The empty failure callback selects the common handler, so on a failed request the check
    // callback is not called.
    co_await RequestApi_ElementGet(id, std::move(onSuccess), {});
}

engine::Routine ElementManager::Check_Sarver(wire::DbElement element, CheckCallback callback) {
    co_await Check_Sarver(element.elementId, element.count, std::move(callback));
}

engine::Routine ElementManager::Check_Sarver(std::string key, int count, CheckCallback callback) {
    const ElementData* entry = getElementData(key);
    // The key must already be in the local list to yield an id; otherwise the answer is false
    // without asking the server.
    if (!entry) {
        if (callback) callback(false);
        co_return;
    }
    // The id is copied out here, so the entry pointer is not needed once the request is under way.
    co_await Check_Sarver(entry->Id, count, std::move(callback));
}

engine::Routine ElementManager::Check_Sarver(RequestAddElementData element,
                                             CheckCallback callback) {
    co_await Check_Sarver(element.Key, element.Value, std::move(callback));
}

engine::Routine ElementManager::Check_Sarver(std::vector<wire::DbElement> elements,
                                             CheckCallback callback) {
    // One full list request serves every entry. The lambda keeps its own copy of the entries
    // because they are judged only when the reply arrives.
    SuccessCallback<ElementGetListAPI::Response> onSuccess =
        [this, elements, callback](const ElementGetListAPI::Response&) {
            if (callback) callback(Check_Local(elements));
        };
    co_await RequestApi_ElementGetList(std::move(onSuccess), {});
}

engine::Routine ElementManager::Check_Sarver(std::vector<RequestAddElementData> elements,
                                             CheckCallback callback) {
    SuccessCallback<ElementGetListAPI::Response> onSuccess =
        [this, elements, callback](const ElementGetListAPI::Response&) {
            // Keys are looked up in the freshly rebuilt list, so one that was unknown before the
            // request can pass now.
            if (callback) callback(Check_Local(elements));
        };
    co_await RequestApi_ElementGetList(std::move(onSuccess), {});
}

void ElementManager::onElementGetListSuccess(const std::vector<wire::DbElement>& elements) {
    // Elements absent from the reply disappear, and pointers taken into the list earlier become
    // invalid.
    m_elementList.clear();
    const ElementTableManager* table =
        ElementTableManager::exists() ? ElementTableManager::instance() : nullptr;
    for (const auto& element : elements) {
        bool known = false;
        for (const auto& entry : m_elementList) known = known || entry.Id == element.elementId;
        // The first entry for an id wins: 5 followed by 9 for the same id keeps 5 and logs an
        // error.
        if (known) {
            base::Log::Error("Regist data. ElementId：" + std::to_string(element.elementId));
            continue;
        }
        // Starts with no key and no type; the table row fills both in when there is one. Without
        // it the element can still be found by id.
        ElementData entry{"", element.elementId, element.count, EElementType::None};
        if (const auto* row = table ? table->Get(element.elementId) : nullptr) {
            entry.Key = row->key;
            entry.Type = row->type;
        }
        m_elementList.push_back(entry);
    }
}

void ElementManager::onElementSingleSuccess(const wire::DbElement& element) {
    registElementData(element.elementId).Count = element.count;
}

}  // namespace game
