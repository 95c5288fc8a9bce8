// The use of one item: the server's change, the local effect and the result.
#include <algorithm>
#include <memory>

#include "base/Log.h"
#include "game/define/AppDefine.h"
#include "game/hub/ItemController.h"
#include "game/hub/OutGameController.h"
#include "game/inventory/ElementManager.h"
#include "game/net/WebAPIManager.h"
#include "game/net/api/CorePostAPI.h"
#include "game/save/SaveDataType.h"
#include "game/save/UserDataManager.h"
#include "game/story/TimerManager.h"
#include "game/tables/ItemDataManager.h"

namespace game {
namespace {

using ItemType = ItemController::ItemType;
using Code = ErrorCode::Code;

constexpr int IntervalElement = UserDataManager::ElementKeyTimeDataIntervalTime;
constexpr int CarryOverElement = UserDataManager::ElementKeyTimeDataCarryOverTime;
constexpr int FavorabilityElement = UserDataManager::ElementKeyStoryDataFavorability;

bool IsUseAPI() { return WebAPIManager::exists() && WebAPIManager::instance()->isUseAPI(); }

// Asks the element manager and makes no call, so the number is as fresh as the manager's last
// refresh or answer. 0 also stands for a missing manager.
int ServerCount(int elementId) {
    return ElementManager::exists() ? ElementManager::instance()->GetElementCount(elementId) : 0;
}

// Writable, because CoUseItemSuccess changes the count in place.
UserSaveData::ItemData::Item* SaveEntry(int itemId) {
    UserDataManager* store = UserDataManager::instance();
    if (!store) return nullptr;
    for (auto& entry : store->itemData().list) {
        if (entry.itemId == itemId) return &entry;
    }
    return nullptr;
}

const Item::ItemDataRow* Row(int itemId) {
    const ItemDataManager* items = ItemDataManager::instance();
    return items ? items->GetItemData(itemId) : nullptr;
}

// A refusal goes to the common handler; a transport failure the player gave up on is already
// told, and a malformed answer logged.
void OnCallFailed(CallOutcome outcome, int result, const std::string& message) {
    if (outcome == CallOutcome::Refused) WebAPIManager::OnNetworkFailedCommon(result, message);
}

}  // namespace

ItemController::TimeItemElements ItemController::CreateTimeItemElements(const ItemRow& row,
                                                                        int serverInterval,
                                                                        std::int64_t elapsedMs) {
    TimeItemElements made;
    if (serverInterval <= 0) {
        made.refusal = "Non need use item. Detail : Server Interval Time is Empty( 0 ).";
        return made;
    }
    // The caller starts with -1 and the clock's callback overwrites it, so a negative value means
    // that no reading arrived.
    if (elapsedMs < 0) {
        made.refusal = "Failed get server elapsed time.";
        return made;
    }
    // The wait left on the server's clock, then after the skip.
    std::int64_t left = static_cast<std::int64_t>(serverInterval) - elapsedMs;
    // A wait that ends at this very millisecond passes: 0 is left, and the whole skip becomes
    // surplus.
    if (left < 0) {
        made.refusal = "Non need use item. Detail : Enough time elapsed on server.";
        return made;
    }
    // Seconds become milliseconds in 64 bits, since an int would overflow above 2,147,483 seconds.
    left -= static_cast<std::int64_t>(row.value) * 1000;
    made.elements = row.useElements;
    const std::int64_t interval = std::max<std::int64_t>(0, left);
    // Sent as a change, not as a new total. With an interval of 10,000,000, 1,000,000 elapsed and
    // an hour's skip, 5,400,000 are left and -4,600,000 is sent. That takes off the elapsed time
    // as well as the skip, which is why the start date must afterwards move to the moment of
    // measurement.
    made.elements.push_back({IntervalElement, static_cast<int>(interval - serverInterval)});
    // Searched after the interval was appended, because appending can move the vector's storage
    // and would leave an earlier iterator dangling.
    auto carry =
        std::find_if(made.elements.begin(), made.elements.end(),
                     [](const wire::DbElement& e) { return e.elementId == CarryOverElement; });
    if (left <= 0) {
        // The skip's surplus is carried over to the next wait; a row without the carry-over
        // element would lose it, so it is added.
        const int surplus = static_cast<int>(std::min<std::int64_t>(-left, INT32_MAX));
        if (carry == made.elements.end()) {
            made.elements.push_back({CarryOverElement, surplus});
        } else {
            carry->count = surplus;
        }
    } else if (carry != made.elements.end()) {
        // Part of the wait remains, so there is no surplus and the row's carry-over entry must not
        // be sent.
        made.elements.erase(carry);
    }
    return made;
}

std::vector<wire::DbElement> ItemController::CreateFavorabilityItemElements(
    const ItemRow& row, int serverFavorability) {
    std::vector<wire::DbElement> elements = row.useElements;
    for (auto& element : elements) {
        if (element.elementId != FavorabilityElement) continue;
        // Near the limit the item moves the value only up to it: the server refuses an amount
        // that would pass it.
        const int target = std::clamp(serverFavorability + element.count, 0, 100);
        // The amount is what is left of the way to the limit. At 100 a +5 becomes 0, and the
        // element stays in the list with that count.
        element.count = target - serverFavorability;
    }
    return elements;
}

void ItemController::UseItem(int itemId) {
    // Checked here as well as at the use button, since the confirmation's action arrives later and
    // by its own path.
    if (m_using) {
        base::Log::Warning("[UseItem]Already using : " + std::to_string(itemId));
        return;
    }
    const ItemRow* row = Row(itemId);
    if (!row) {
        OpenErrorDialog(static_cast<int>(Code::ItemNotExistData), "Not found item data");
        return;
    }
    // With the API in use the server's counts decide, after a refresh. Without it the save record
    // is all there is, so the entry is checked once more before it is spent.
    if (IsUseAPI()) {
        // The routine gets a copy of the row, so it does not rely on the table's pointer while it
        // waits for the server.
        StartRoutine(CoUseItemWithWebAPI(*row));
        return;
    }
    const auto* entry = SaveEntry(itemId);
    if (!entry) {
        OpenErrorDialog(static_cast<int>(Code::ItemNotRegist), "Not regist item data");
    } else if (entry->num <= 0) {
        OpenErrorDialog(static_cast<int>(Code::ItemUseNotHave), "Do not have item");
    } else {
        // The null guard tells CoUseItemSuccess to work out the result itself. That path contains
        // no wait, so once it runs no second use can come in between.
        StartRoutine(CoUseItemSuccess(itemId, nullptr));
    }
}

engine::Routine ItemController::CoUseItemWithWebAPI(ItemRow row) {
    UseGuard guard(*this);
    ElementManager* elements = ElementManager::instance();
    if (!elements) co_return;
    // Must be answered before anything else: the ticket check and the amounts sent for time and
    // favourability items are reckoned from the counts it brings.
    auto refresh = elements->CoRefreshElementList();
    const ElementGetListAPI::Result refreshed = co_await std::move(refresh);
    if (!refreshed.isAnswered()) {
        guard.Release();
        OnCallFailed(refreshed.outcome, refreshed.result, refreshed.message);
        co_return;
    }
    if (row.type == ItemType::AfterStoryTicket) {
        // IsUseItem looked at the save record; the server's count may differ and has the last
        // word.
        if (elements->GetElementCount(row.numElementId) <= 0) {
            guard.Release();
            OpenErrorDialog(static_cast<int>(Code::ItemUseNotHave), "Not have on server");
            co_return;
        }
        // The ticket is shown, not used up: nothing is sent.
        auto success = CoUseItemSuccess(row.id, &guard);
        co_await std::move(success);
        co_return;
    }
    // The guard lives in this routine's frame. Passing it by reference holds good because this
    // routine waits until the other has finished.
    auto add = CoAddElementOfItem(row, guard);
    co_await std::move(add);
}

engine::Routine ItemController::CoAddElementOfItem(ItemRow row, UseGuard& guard) {
    auto create = CoCreateDbElementOfItem(row);
    std::optional<std::vector<wire::DbElement>> list = co_await std::move(create);
    // The reason has been shown by now. Returning ends the use, and the guard lets go when the
    // caller's frame ends.
    if (!list) co_return;
    ElementManager* elements = ElementManager::instance();
    // A refused time item arrives here as an empty list. Its exact reason is in the log, and the
    // player gets the general message.
    if (list->empty()) {
        base::Log::Error("Not element item.");
        guard.Release();
        OpenErrorDialog(-1, "Not element item.");
        co_return;
    }
    if (!elements || !elements->Check_Local(*list)) {
        base::Log::Error("Non safe element.");
        guard.Release();
        OpenErrorDialog(-1, "Non safe element.");
        co_return;
    }
    m_sentItemId = row.id;
    // The count is noted before the call, because applying the answer may already change the
    // record. With 3 held, the dialog could otherwise show 2 as the number before the use.
    const UserSaveData::ItemData::Item* held = SaveEntry(row.id);
    const int countBefore = held ? held->num : 0;
    // One call is one use: a retry after a lost answer resends its key, and the server answers
    // what it answered before instead of using the item again.
    auto call = elements->CoAddElementList(std::move(*list));
    const ElementAddListAPI::Result added = co_await std::move(call);
    if (!added.isAnswered()) {
        guard.Release();
        OnCallFailed(added.outcome, added.result, added.message);
        co_return;
    }
    // The server's totals go into the store first: CoUseItemSuccess then updates the ending and
    // saves from those values instead of applying the favourability itself.
    OnUseItemSuccess(added.response);
    auto success = CoUseItemSuccess(m_sentItemId, &guard, countBefore);
    co_await std::move(success);
}

// Gives three kinds of result: a list to send, an empty list that the caller reports as a general
// failure, or nothing when the error dialog has been opened here.
engine::Co<std::optional<std::vector<wire::DbElement>>> ItemController::CoCreateDbElementOfItem(
    ItemRow row) {
    switch (row.type) {
        case ItemType::Time: {
            auto time = CoCreateDbElementOfTimeItem(row);
            std::vector<wire::DbElement> list = co_await std::move(time);
            co_return std::optional<std::vector<wire::DbElement>>(std::move(list));
        }
        case ItemType::FavorabilityBeast:
        case ItemType::FavorabilityHuman:
            co_return std::optional<std::vector<wire::DbElement>>(
                CreateFavorabilityItemElements(row, ServerCount(FavorabilityElement)));
        // CoUseItemWithWebAPI finishes a ticket before it gets this far, so the case just keeps
        // the switch complete.
        case ItemType::AfterStoryTicket:
            co_return std::optional<std::vector<wire::DbElement>>(std::vector<wire::DbElement>{});
        case ItemType::Num:
            break;
    }
    OpenErrorDialog(static_cast<int>(Code::ItemNotExistData), "Unknown item type");
    co_return std::nullopt;
}

engine::Co<std::vector<wire::DbElement>> ItemController::CoCreateDbElementOfTimeItem(ItemRow row) {
    const int serverInterval = ServerCount(IntervalElement);
    TimerManager* timer = TimerManager::instance();
    // Shared with the callback, so that a reading which arrives after this routine is gone still
    // has somewhere to be written.
    auto elapsed = std::make_shared<std::int64_t>(-1);
    // Without an interval the clock is not asked, since CreateTimeItemElements refuses that case
    // before it looks at the elapsed time.
    if (timer && serverInterval > 0) {
        auto keep = [elapsed](std::int64_t value) { *elapsed = value; };
        auto read = timer->CoGetServerElapsedMilliTime(keep);
        co_await std::move(read);
        // The new start date of what is left: the server's time of this measurement.
        m_measuredAt = timer->GetDateTimeNow();
    }
    TimeItemElements made = CreateTimeItemElements(row, serverInterval, *elapsed);
    if (!made.refusal.empty()) base::Log::Error(made.refusal);
    co_return std::move(made.elements);
}

void ItemController::OnUseItemSuccess(const ElementListResponse& response) {
    if (WebAPIManager::exists()) WebAPIManager::instance()->HideBusy();
    UserDataManager* store = UserDataManager::instance();
    if (!store) return;
    // Every total the server returned, except the interval, which the timer keeps dated.
    for (const wire::DbElement& element : response.elements) {
        if (element.elementId == IntervalElement) continue;
        store->SetElement(element.elementId, element.count);
    }
}

// Applies a use on the client: effect, count, save, then for time items the server's start date,
// and last the dialog. A guard means that the server has already answered and its totals count;
// without one the new values are worked out here.
engine::Routine ItemController::CoUseItemSuccess(int itemId, UseGuard* guard,
                                                 std::optional<int> countBefore) {
    UseGuard* held = guard;
    // Clears the pointer too, so a second call does nothing.
    auto release = [&held] {
        if (held) held->Release();
        held = nullptr;
    };
    UserDataManager* store = UserDataManager::instance();
    UserSaveData::ItemData::Item* entry = SaveEntry(itemId);
    const ItemRow* row = Row(itemId);
    if (!store || !entry || !row) {
        base::Log::Error(std::string("Not data：") + (!row ? "Data" : "Item"));
        release();
        co_return;
    }
    // Has to be read before release() runs on the way to the dialog, because held is null from
    // then on.
    const bool useApi = held != nullptr;
    const int before = countBefore.value_or(entry->num);
    TimerManager* timer = TimerManager::instance();
    int timeBefore = 0;
    switch (row->type) {
        case ItemType::FavorabilityBeast:
        case ItemType::FavorabilityHuman: {
            // With the API the new value is already in the store, and adding it again would count
            // the item twice. Without it a Beast item worth 5 at a favourability of 3 gives -2,
            // held at 0.
            if (!useApi) {
                const int sign = row->type == ItemType::FavorabilityBeast ? -1 : 1;
                store->storyData().favorability =
                    std::clamp(store->storyData().favorability + sign * row->value, 0, 100);
            }
            // Runs on the new favourability and before the save, so that the saved story record
            // follows from the value just set.
            store->UpdateEnding();
            if (m_gameController) m_gameController->SetStoryNum();
            store->Save(SaveDataType::Story);
            break;
        }
        case ItemType::Time: {
            if (!timer) break;
            // Read before the skip is applied, as the dialog shows the wait on both sides of it.
            timeBefore = static_cast<int>(timer->intervalTime());
            timer->AddIntervalTime(row->value * 1000);
            // The server's carry-over, reckoned on its clock, is the one that counts.
            if (useApi) store->timeData().carryOverTime = ServerCount(CarryOverElement);
            break;
        }
        case ItemType::AfterStoryTicket:
            // Lets go before the after-story starts, so that the touch block does not reach into
            // it. The branch leaves before the count is changed, so the ticket stays in the
            // record.
            release();
            if (m_gameController) {
                m_gameController->OnCallAfterStoryStart(
                    static_cast<AppDefine::CharaId>(row->value));
            }
            co_return;
        case ItemType::Num:
            release();
            OpenErrorDialog(static_cast<int>(Code::ItemNotExistData), "Unknown item type");
            co_return;
    }
    // The server's count replaces the record's rather than lowering it, so a record that had
    // drifted is put right: 3 in the record and 1 on the server gives 1.
    entry->num = useApi ? ServerCount(row->numElementId) : entry->num - 1;
    const int after = entry->num;
    store->Save(SaveDataType::Item);
    if (row->type == ItemType::Time && timer) {
        // Saved before the post below, because CoPostTimeUpdateDate sends the Time record as the
        // store then holds it.
        timer->SaveTimeData(store->timeData().carryOverTime);
        if (useApi) {
            auto post = CoPostTimeUpdateDate();
            co_await std::move(post);
        }
    }
    base::Log::Info("[UseItem]Success : " + std::to_string(itemId) +
                    " remain : " + std::to_string(after));
    // Held until the start date is through, so that no second use can overwrite m_measuredAt in
    // the meantime; let go before the dialog, which needs the player's touch.
    release();
    if (row->type == ItemType::Time && timer) {
        OpenSuccessTimeSkipDialog(itemId, before, after, timeBefore,
                                  static_cast<int>(timer->intervalTime()));
    } else {
        OpenSuccessDialog(itemId, before, after);
    }
}

engine::Routine ItemController::CoPostTimeUpdateDate() {
    TimerManager* timer = TimerManager::instance();
    WebAPIManager* api = WebAPIManager::instance();
    UserDataManager* store = UserDataManager::instance();
    if (!timer || !api || !store) co_return;
    // Until the server holds the new start date its gate would open early by the time that
    // had passed: the post is sent again from the retry dialog until it is through.
    for (bool posted = false; !posted;) {
        // A new flag for each round, so a late answer to an earlier post cannot mark this one as
        // done.
        auto result = std::make_shared<bool>(false);
        auto keep = [result](bool success, int) { *result = success; };
        // Each round sends the same measured date, so the time the player spends on the retry
        // dialog does not lengthen the wait.
        auto post = timer->CoPostLastUpDate(m_measuredAt, keep);
        co_await std::move(post);
        // The record follows only once the date is accepted. If either post fails, the next round
        // begins again with the date.
        if (*result) {
            CorePostAPI::RequestData request;
            request.cores.push_back(
                CorePostAPI::CreateCore(std::string(SaveDataTypeName(SaveDataType::Time)),
                                        store->GetRecordJson(SaveDataType::Time)));
            auto call = api->corePost()->Call(request);
            const CorePostAPI::Result core = co_await std::move(call);
            posted = core.isAnswered();
        }
        if (posted) break;
        auto pressed = std::make_shared<bool>(false);
        auto onRetry = [pressed] { *pressed = true; };
        api->ShowRetryDialog(onRetry);
        auto isPressed = [pressed] { return *pressed; };
        // The routine rests here until the player presses retry; there is no limit to the number
        // of rounds.
        co_await engine::Until(isPressed);
    }
}

}  // namespace game
