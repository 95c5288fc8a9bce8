/*
 * Decides whether an owned item can be used and runs the dialogs around its use. A click on a use
 * button goes through IsUseItem to the confirmation or the error dialog, and the confirmation's
 * action calls UseItem. Counts come from the save record, item types from the item table. Results
 * reach the views through three reactive values: visibility, page and the id of the item just
 * used. UseGuard switches the state of one running use on and off as a unit.
 */
#include "game/hub/ItemController.h"

#include <algorithm>

#include "base/Log.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioUtility.h"
#include "game/define/AppDefine.h"
#include "game/hub/OutGameController.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/story/TimerManager.h"
#include "game/system/BlockRaycastMask.h"
#include "game/tables/ItemDataManager.h"
#include "game/ui/CarouselPages.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogUseOk.h"
#include "game/ui/DialogUseTimeOk.h"

namespace game {
namespace {

std::string Text(const std::string& key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

// Gives the address of the first matching entry in the store's list. Null covers both a missing
// store and an item that was never recorded.
const UserSaveData::ItemData::Item* SaveEntry(int itemId) {
    UserDataManager* store = UserDataManager::instance();
    if (!store) return nullptr;
    for (const auto& entry : store->itemData().list) {
        if (entry.itemId == itemId) return &entry;
    }
    return nullptr;
}

const Item::ItemDataRow* Row(int itemId) {
    const ItemDataManager* items = ItemDataManager::instance();
    return items ? items->GetItemData(itemId) : nullptr;
}

// Null when there is no dialog manager or when the dialog opened is not a T; the callers here then
// return without setting it up.
template <typename T>
T* OpenDialogOf(DialogType type) {
    Dialog* dialogs = Dialog::instance();
    return dialogs ? dynamic_cast<T*>(dialogs->OpenDialog(type)) : nullptr;
}

void HideBusy() {
    if (WebAPIManager::exists()) WebAPIManager::instance()->HideBusy();
}

}  // namespace

std::vector<UserSaveData::ItemData::Item> ItemController::OwnedItems() {
    std::vector<UserSaveData::ItemData::Item> owned;
    if (UserDataManager* store = UserDataManager::instance()) {
        for (const auto& entry : store->itemData().list) {
            if (entry.num > 0) owned.push_back(entry);
        }
    }
    return owned;
}

void ItemController::Start() {
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangeDispPageAsObservable().Subscribe(
        [this](OutGameUITransitionController::PageType type) { SetDisp(type); });
}

void ItemController::OnDestroy() {
    // A use cut short by the hub's unload lets go of its touch block while this still stands.
    StopAllRoutines();
    m_subscriptions.Clear();
}

void ItemController::SetDisp(OutGameUITransitionController::PageType type) {
    const bool disp = type == OutGameUITransitionController::PageType::Item;
    if (disp) {
        // Items used up since the last visit may have taken the page away: show the last one.
        const int pages = carousel::PageCount(static_cast<int>(OwnedItems().size()));
        // With six items a page, seven owned items need page 2. Once one of them is used up page 2
        // is gone, and the value drops back to 1.
        if (m_page.value() > pages) m_page.SetValue(pages);
    }
    // Published after the page is corrected, because the list, the dots and the buttons read
    // page() as soon as they are told to show.
    m_disp.SetValue(disp);
}

void ItemController::OnClickUseButton(int itemId) {
    // A tap during a running use is dropped before the click sound, so it has no effect the player
    // could notice.
    if (m_using) return;
    AudioUtility::PlaySeClick();
    const int error = IsUseItem(itemId);
    if (error == Usable) {
        OpenConfirmDialog(itemId);
    } else {
        OpenErrorDialog(error, "");
    }
}

int ItemController::IsUseItem(int itemId) const {
    const auto* entry = SaveEntry(itemId);
    if (!entry) return static_cast<int>(Code::ItemNotRegist);
    if (entry->num <= 0) return static_cast<int>(Code::ItemUseNotHave);
    const ItemRow* row = Row(itemId);
    if (!row) return static_cast<int>(Code::ItemNotExistData);
    UserDataManager* store = UserDataManager::instance();
    const int favorability = store ? store->storyData().favorability : 0;
    const bool epilogue =
        store && store->storyData().progress == AppDefine::StoryEndingProgressEpilogue;
    const auto noEffect = static_cast<int>(Code::ItemUseNoEffect);
    // A favourability item must still be able to move the value its way: the Beast kind lowers it
    // and is refused at 0, the Human kind raises it and is refused at 100. The epilogue refuses
    // both.
    switch (row->type) {
        case ItemType::FavorabilityBeast:
            return favorability <= 0 || epilogue ? noEffect : Usable;
        case ItemType::FavorabilityHuman:
            return favorability >= 100 || epilogue ? noEffect : Usable;
        case ItemType::Time: {
            const TimerManager* timer = TimerManager::exists() ? TimerManager::instance() : nullptr;
            // No wait left means there is nothing to skip, so the item is not spent for nothing.
            return !timer || timer->intervalTime() <= 0 ? noEffect : Usable;
        }
        case ItemType::AfterStoryTicket:
            // The after-story opens only once both endings of its character are seen.
            return store && store->IsUnlockEndingAll(static_cast<AppDefine::CharaId>(row->value))
                       ? Usable
                       : noEffect;
        case ItemType::Num:
            // Leaves the switch for the answer below, which also catches a table value outside the
            // enum.
            break;
    }
    return static_cast<int>(Code::ItemNotExistData);
}

void ItemController::OpenConfirmDialog(int itemId) {
    const auto* entry = SaveEntry(itemId);
    if (!entry || entry->num <= 0) return;
    const ItemRow* row = Row(itemId);
    // The ticket is not used up, so its two numbers are equal: with 3 held the text gets 3 and 3,
    // while another item gets 3 and 2.
    const bool kept = row && row->type == ItemType::AfterStoryTicket;
    const int after = kept ? entry->num : entry->num - 1;
    auto* dialog = OpenDialogOf<DialogOkCancel>(DialogType::OkCancel);
    if (!dialog) return;
    dialog->SetText(
        {Text("Common-ItemUseDialogTitle"),
         External::StringFormat::Format(Text("Common-ItemUseDialogMessage"), entry->num, after)});
    // The action keeps the id, not the entry or row pointer, so UseItem looks both up afresh when
    // the player confirms.
    dialog->SetAction([this, itemId] { UseItem(itemId); }, {});
}

void ItemController::OpenSuccessDialog(int itemId, int itemNumBefore, int itemNumAfter) {
    HideBusy();
    auto* dialog = OpenDialogOf<DialogUseOk>(DialogType::UseOk);
    if (!dialog) return;
    dialog->SetText(
        {Text("Common-ItemUseSuccessDialogTitle"), Text("Common-ItemUseSuccessDialogMessage")});
    dialog->SetHaveText(Text("Common-ItemUseHave"));
    dialog->SetBeforeNum(itemNumBefore);
    dialog->SetAfterNum(itemNumAfter);
    // The list learns of the use from this action, not when the dialog opens. The id travels
    // through m_useItem to ItemListView, which updates its panels and sets the value back to 0.
    dialog->SetAction([this, itemId] {
        m_useItem.SetValue(itemId);
        if (m_gameController) m_gameController->SetFavorabilityRating();
    });
}

void ItemController::OpenSuccessTimeSkipDialog(int itemId, int itemNumBefore, int itemNumAfter,
                                               int timeBeforeMs, int timeAfterMs) {
    HideBusy();
    auto* dialog = OpenDialogOf<DialogUseTimeOk>(DialogType::UseTimeOk);
    if (!dialog) return;
    dialog->SetText(
        {Text("Common-ItemUseSuccessDialogTitle"), Text("Common-ItemUseSuccessDialogMessage")});
    dialog->SetTimeTextValues(Text("Common-ItemUseTime"), timeBeforeMs, timeAfterMs);
    dialog->SetItemTextValues(Text("Common-ItemUseHave"), itemNumBefore, itemNumAfter);
    dialog->SetAction([this, itemId] { m_useItem.SetValue(itemId); });
}

// Two refusals have a text of their own; every other code, including the -1 of a general failure,
// gets the general one.
const char* ItemController::ErrorMessageKey(int error) {
    switch (static_cast<Code>(error)) {
        case Code::ItemUseNoEffect:
            return "Common-ItemUseErrorNoEffectDialogMessage";
        case Code::ItemUseNotHave:
            return "Common-ItemUseErrorNotHaveDialogMessage";
        default:
            return "Common-ItemUseErrorGeneralDialogMessage";
    }
}

// The message goes to the log alone. The player's text is chosen by the code.
void ItemController::OpenErrorDialog(int error, const std::string& message) {
    base::Log::Warning("ItemUse Failed\nError = " + ErrorCode::Name(error) +
                       "\nMessage = " + message);
    HideBusy();
    auto* dialog = OpenDialogOf<DialogOk>(DialogType::Ok);
    if (!dialog) return;
    dialog->SetText({Text("Common-ItemUseErrorDialogTitle"), Text(ErrorMessageKey(error))});
    dialog->SetAction({});
}

// ---- The guard of one use ----

ItemController::UseGuard::UseGuard(ItemController& owner) : m_owner(&owner) {
    owner.m_using = true;
    if (BlockRaycastMask* mask = BlockRaycastMask::instance()) mask->On();
    if (WebAPIManager::exists()) WebAPIManager::instance()->ShowBusy();
}

ItemController::UseGuard::~UseGuard() { Release(); }

void ItemController::UseGuard::Release() {
    // A null owner marks a guard that has already let go. An early Release followed by the
    // destructor therefore switches the mask off once, and cannot clear the flag of a later use.
    if (!m_owner) return;
    m_owner->m_using = false;
    m_owner = nullptr;
    if (BlockRaycastMask::exists()) BlockRaycastMask::instance()->Off();
    HideBusy();
}

}  // namespace game
