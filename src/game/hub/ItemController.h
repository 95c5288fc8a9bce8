#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/define/GameErrorCode.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/save/UserSaveData.h"
#include "game/tables/ItemData.h"
#include "rx/Observable.h"
#include "rx/Subject.h"
#include "wire/DbElement.h"

namespace game {

class OutGameController;
struct ElementListResponse;

// Runs the use of an owned item on the hub's item page: the local check, the confirmation, the
// change of the item's elements on the server, the local effect, the save and the result
// dialogs. Time items first work out on the server's clock how much of the wait is really left,
// so that a surplus becomes carried-over time.
//
// One use at a time: from the confirmation's OK until its answer is handled, a second use is
// ignored and the screen takes no touches (the retry dialog of a lost answer still does).
class ItemController : public engine::Component {
public:
    using ItemRow = Item::ItemDataRow;
    using ItemType = ItemRow::ItemType;
    using Code = ErrorCode::Code;

    // Items per page of the item list.
    static constexpr int ListItemNumMax = 6;
    // IsUseItem's answer for a usable item.
    static constexpr int Usable = -1;

    // The list's state.
    bool disp() const { return m_disp.value(); }
    int page() const { return m_page.value(); }
    void SetPageValue(int page) { m_page.SetValue(page); }
    int useItem() const { return m_useItem.value(); }
    void SetUseItem(int id) { m_useItem.SetValue(id); }
    rx::Observable<bool> OnChangeDispAsObservable() { return m_disp.AsObservable(); }
    rx::Observable<int> OnChangePageAsObservable() { return m_page.AsObservable(); }
    rx::Observable<int> OnUseItemAsObservable() { return m_useItem.AsObservable(); }

    // The save record's entries with a count above 0, in the record's order.
    static std::vector<UserSaveData::ItemData::Item> OwnedItems();

    // The use button of a list entry: the confirmation, or the reason it cannot be used.
    void OnClickUseButton(int itemId);
    // Usable, or the client's refusal code (checked in this order: not in the save record, none
    // held, no table row, no effect now).
    int IsUseItem(int itemId) const;
    void OpenConfirmDialog(int itemId);
    void OpenSuccessDialog(int itemId, int itemNumBefore, int itemNumAfter);
    void OpenSuccessTimeSkipDialog(int itemId, int itemNumBefore, int itemNumAfter,
                                   int timeBeforeMs, int timeAfterMs);
    // `error` is a refusal code, or -1 for a general failure.
    void OpenErrorDialog(int error, const std::string& message);
    // Runs the use after its confirmation; ignored while a use is under way.
    void UseItem(int itemId);
    // A use is under way (from the confirmation's OK until its answer is handled).
    bool isUsing() const { return m_using; }

    // The item page shows exactly while the hub shows `Item`.
    void SetDisp(OutGameUITransitionController::PageType type);
    void OnClickScrollLeftButton() { m_page.SetValue(m_page.value() - 1); }
    void OnClickScrollRightButton() { m_page.SetValue(m_page.value() + 1); }

    // What a time item sends: the row's elements, the server's interval set to what is left of
    // the wait after the skip, and the carry-over element given the surplus (appended when the
    // row lacks one) or dropped when there is none. `serverInterval` is the server's interval
    // total and `elapsedMs` the server time since its start date. Empty, with the reason in
    // `refusal`, when nothing is to be sent.
    struct TimeItemElements {
        std::vector<wire::DbElement> elements;
        std::string refusal;
    };
    static TimeItemElements CreateTimeItemElements(const ItemRow& row, int serverInterval,
                                                   std::int64_t elapsedMs);
    // A favourability item's elements with the favourability amount clamped so that the server's
    // total `serverFavorability` stays within 0..100.
    static std::vector<wire::DbElement> CreateFavorabilityItemElements(const ItemRow& row,
                                                                       int serverFavorability);

    // Configured fields (borrowed, in this scene).
    OutGameController* m_gameController = nullptr;
    OutGameUITransitionController* m_controller = nullptr;

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "ItemController"; }

private:
    // Holds the in-flight flag, the touch block and the busy indicator of one use for as long
    // as it lives, also when the routine is destroyed half-way (the hub unloads).
    class UseGuard {
    public:
        explicit UseGuard(ItemController& owner);
        ~UseGuard();
        UseGuard(const UseGuard&) = delete;
        UseGuard& operator=(const UseGuard&) = delete;
        // Lets go early, before a dialog that needs the player's touch opens.
        void Release();

    private:
        ItemController* m_owner;
    };

    engine::Routine CoUseItemWithWebAPI(ItemRow row);
    engine::Routine CoAddElementOfItem(ItemRow row, UseGuard& guard);
    // Nothing when an error dialog has been opened already.
    engine::Co<std::optional<std::vector<wire::DbElement>>> CoCreateDbElementOfItem(ItemRow row);
    engine::Co<std::vector<wire::DbElement>> CoCreateDbElementOfTimeItem(ItemRow row);
    // `countBefore`: the count held before the server's answer was applied (the record's count
    // when not given).
    engine::Routine CoUseItemSuccess(int itemId, UseGuard* guard,
                                     std::optional<int> countBefore = std::nullopt);
    // The server's start date of the wait, then the Time record; each retried from the retry
    // dialog until it is through, so that the server's wait is never shorter than the player's.
    engine::Routine CoPostTimeUpdateDate();
    void OnUseItemSuccess(const ElementListResponse& response);
    // The refusal's message key for the error dialog.
    static const char* ErrorMessageKey(int error);

    rx::ReactiveProperty<bool> m_disp{false};
    rx::ReactiveProperty<int> m_page{1};
    rx::ReactiveProperty<int> m_useItem{0};
    rx::SubscriptionBag m_subscriptions;
    bool m_using = false;
    // The item whose use was sent: its answer is applied to this item, whatever else it lists.
    int m_sentItemId = 0;
    // The server date at which a time item's wait left was measured; posted as its new start.
    std::int64_t m_measuredAt = 0;
};

}  // namespace game
