#include "game/story/StoryEndSync.h"

#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CorePostAPI.h"
#include "game/save/UserDataManager.h"
#include "game/story/StoryWebCall.h"
#include "game/story/TimerManager.h"
#include "game/system/Indicator.h"

namespace game {

namespace {

template <typename Manager>
Manager* Find() {
    return Manager::exists() ? Manager::instance() : nullptr;
}

void HideIndicator() {
    if (Indicator* indicator = Find<Indicator>()) indicator->Hide();
}

// A failed step: the indicator goes and the common handling takes over.
void Fail(const StoryCallOutcome& outcome) {
    HideIndicator();
    WebAPIManager::OnNetworkFailedCommon(outcome.error, outcome.message);
}

int ServerCount(int elementId) {
    const ElementManager* elements = Find<ElementManager>();
    return elements ? elements->GetElementCount(elementId) : 0;
}

}  // namespace

engine::Routine StoryEndSync::CoPostStoryRecords(bool& succeeded) {
    succeeded = false;
    WebAPIManager* api = Find<WebAPIManager>();
    UserDataManager* store = Find<UserDataManager>();
    CorePostAPI* post = api ? api->corePost() : nullptr;
    if (!post || !store) co_return;
    post->requestData.cores.clear();
    for (SaveDataType type : {SaveDataType::Story, SaveDataType::Time, SaveDataType::Unlock}) {
        post->requestData.cores.push_back(CorePostAPI::CreateCore(
            std::string(SaveDataTypeName(type)), store->GetRecordJson(type)));
    }
    auto outcome = std::make_shared<StoryCallOutcome>();
    post->onPostSuccess = [outcome](const CorePostAPI::Response&) { outcome->Succeed(); };
    if (Indicator* indicator = Find<Indicator>()) indicator->Disp();
    co_await CoAwaitStoryCall(*post, outcome);
    if (!outcome->success) {
        Fail(*outcome);
        co_return;
    }
    base::Log::Info("Posted user data.");
    succeeded = true;
}

engine::Routine StoryEndSync::CoPostStartDate(bool& succeeded) {
    succeeded = false;
    TimerManager* timer = Find<TimerManager>();
    if (!timer) co_return;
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
        const int local = std::max(0, store->timeData().carryOverTime);
        const int server = ServerCount(carry);
        // The server lets carry-over grow only from nothing, so a rise goes through zero.
        if (local < server) {
            elements.push_back({carry, local - server});
        } else if (local > server) {
            if (server > 0) elements.push_back({carry, -server});
            elements.push_back({carry, local});
        }
    }
    const int favorability = UserDataManager::ElementKeyStoryDataFavorability;
    const int local = store ? store->storyData().favorability : 0;
    elements.push_back({favorability, local - ServerCount(favorability)});
    return elements;
}

engine::Routine StoryEndSync::CoSyncElements(Play play, bool& succeeded) {
    succeeded = false;
    ElementManager* elements = Find<ElementManager>();
    WebAPIManager* api = Find<WebAPIManager>();
    if (!elements || !api) co_return;

    auto refreshed = std::make_shared<StoryCallOutcome>();
    auto onRefreshed = [refreshed](const auto&) { refreshed->Succeed(); };
    auto onRefreshFailed = RecordFailure(refreshed);
    co_await elements->RefreshElementList(onRefreshed, onRefreshFailed);
    co_await CoWaitForOutcome(*api->elementGetList(), refreshed);
    if (!refreshed->success) {
        Fail(*refreshed);
        co_return;
    }

    auto added = std::make_shared<StoryCallOutcome>();
    auto onAdded = [added](const auto&) { added->Succeed(); };
    auto onAddFailed = RecordFailure(added);
    co_await elements->AddElementList(ElementsInLine(play), onAdded, onAddFailed);
    co_await CoWaitForOutcome(*api->elementAddList(), added);
    if (!added->success) {
        Fail(*added);
        co_return;
    }
    succeeded = true;
}

}  // namespace game
