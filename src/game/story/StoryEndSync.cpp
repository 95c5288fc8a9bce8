/*
 * Brings the server's records and element totals in line with the local save when a story part
 * ends. Each routine clears its flag first and sets it only as its last step, so every early
 * return reads as a failure. The element step refreshes the totals held by ElementManager, posts
 * the differences to the local values, and puts the answer back into the same manager.
 */
#include "game/story/StoryEndSync.h"

#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CorePostAPI.h"
#include "game/save/UserDataManager.h"
#include "game/net/api/ElementAddListAPI.h"
#include "game/net/api/ElementGetListAPI.h"
#include "game/story/TimerManager.h"
#include "game/system/Indicator.h"

namespace game {

namespace {

// Null when the manager does not exist, so callers test the pointer before use.
template <typename Manager>
Manager* Find() {
    return Manager::exists() ? Manager::instance() : nullptr;
}

void HideIndicator() {
    if (Indicator* indicator = Find<Indicator>()) indicator->Hide();
}

// A failed step: the indicator goes and, for a refusal, the common handling takes over (an
// unreadable answer is logged already; a transport failure was the player's choice).
void Fail(CallOutcome outcome, int result, const std::string& message) {
    HideIndicator();
    if (outcome == CallOutcome::Refused) WebAPIManager::OnNetworkFailedCommon(result, message);
}

// Reads the total held locally and sends no request, so it is only as fresh as the last refresh; 0
// without a manager.
int ServerCount(int elementId) {
    const ElementManager* elements = Find<ElementManager>();
    return elements ? elements->GetElementCount(elementId) : 0;
}

}  // namespace

// The flag belongs to the caller and is written after the await, so it must outlive the routine.
engine::Routine StoryEndSync::CoPostStoryRecords(bool& succeeded) {
    succeeded = false;
    WebAPIManager* api = Find<WebAPIManager>();
    UserDataManager* store = Find<UserDataManager>();
    CorePostAPI* post = api ? api->corePost() : nullptr;
    if (!post || !store) co_return;
    CorePostAPI::RequestData request;
    for (SaveDataType type : {SaveDataType::Story, SaveDataType::Time, SaveDataType::Unlock}) {
        request.cores.push_back(CorePostAPI::CreateCore(std::string(SaveDataTypeName(type)),
                                                        store->GetRecordJson(type)));
    }
    if (Indicator* indicator = Find<Indicator>()) indicator->Disp();
    auto call = post->Call(request);
    CorePostAPI::Result posted = co_await std::move(call);
    if (!posted.isAnswered()) {
        Fail(posted.outcome, posted.result, posted.message);
        co_return;
    }
    base::Log::Info("Posted user data.");
    succeeded = true;
}

engine::Routine StoryEndSync::CoPostStartDate(bool& succeeded) {
    succeeded = false;
    TimerManager* timer = Find<TimerManager>();
    if (!timer) co_return;
    // Shared with the callback, so the pair stays alive for as long as either the callback or this
    // routine holds it.
    auto result = std::make_shared<std::pair<bool, int>>(false, 0);
    auto keep = [result](bool success, int error) { *result = {success, error}; };
    co_await timer->CoPostLastUpDateOfStartIntervalTime(keep);
    if (!result->first) {
        HideIndicator();
        WebAPIManager::ErrorProccess(result->second, {});
        co_return;
    }
    succeeded = true;
}

// Returns differences to add, not totals. The timer's additions come first; an after-story
// replaces their carry-over part with its own.
std::vector<wire::DbElement> StoryEndSync::ElementsInLine(Play play) {
    std::vector<wire::DbElement> elements;
    TimerManager* timer = Find<TimerManager>();
    UserDataManager* store = Find<UserDataManager>();
    if (timer) elements = timer->CreateAddElementOnResetIntervalTime();
    if (play == Play::AfterStory && store) {
        std::erase_if(elements, [](const wire::DbElement& element) {
            return element.elementId == UserDataManager::ElementKeyTimeDataCarryOverTime;
        });
        const int carry = UserDataManager::ElementKeyTimeDataCarryOverTime;
        // A negative local value counts as 0, so the server's total is never aimed below zero.
        const int local = std::max(0, store->timeData().carryOverTime);
        const int server = ServerCount(carry);
        // The server lets carry-over grow only from nothing, so a rise goes through zero.
        if (local < server) {
            // With 3000 here and 5000 on the server this adds -2000.
            elements.push_back({carry, local - server});
        } else if (local > server) {
            // With 8000 here and 5000 on the server the list gets -5000, then 8000; the order
            // matters, as the total must be zero before it rises. Equal values add nothing.
            if (server > 0) elements.push_back({carry, -server});
            elements.push_back({carry, local});
        }
    }
    const int favorability = UserDataManager::ElementKeyStoryDataFavorability;
    const int local = store ? store->storyData().favorability : 0;
    // Added even when the difference is 0; local 49 against 10 on the server gives 39.
    elements.push_back({favorability, local - ServerCount(favorability)});
    return elements;
}

engine::Routine StoryEndSync::CoSyncElements(Play play, bool& succeeded) {
    succeeded = false;
    ElementManager* elements = Find<ElementManager>();
    WebAPIManager* api = Find<WebAPIManager>();
    if (!elements || !api) co_return;

    auto refresh = api->elementGetList()->Call();
    ElementGetListAPI::Result refreshed = co_await std::move(refresh);
    if (!refreshed.isAnswered()) {
        Fail(refreshed.outcome, refreshed.result, refreshed.message);
        co_return;
    }
    // Must come before ElementsInLine, which takes its differences from these totals; stale ones
    // would give wrong additions.
    elements->onElementGetListSuccess(refreshed.response.elements);

    ElementAddListAPI::RequestData request;
    request.elements = ElementsInLine(play);
    auto add = api->elementAddList()->Call(request);
    ElementAddListAPI::Result added = co_await std::move(add);
    if (!added.isAnswered()) {
        Fail(added.outcome, added.result, added.message);
        co_return;
    }
    // Keeps the held totals in step with the server without a second refresh.
    for (const auto& element : added.response.elements) elements->onElementSingleSuccess(element);
    succeeded = true;
}

}  // namespace game
