/*
 * Runs the shop page, from listing the sets to paying for one. Opening the page rebuilds the rows
 * from the shop and item tables and publishes the balance. A purchase goes from OnClickBuyButton
 * through a confirm dialog to BuyItem, which checks again and then either changes the save
 * directly or asks the server through CoBuyItem. Both ways end in a success dialog, and closing it
 * publishes the new balance and calls buyCallBack. m_isBuying bars a second purchase during a
 * server call, and dialog callbacks go through WhileAlive because the dialog can outlast the shop.
 */
#include "game/shop/ShopController.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioUtility.h"
#include "game/define/GameErrorCode.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/system/BlockRaycastMask.h"
#include "game/tables/ItemDataManager.h"
#include "game/tables/ShopDataManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogUseOk.h"

namespace game {
namespace {

using ItemType = Item::ItemData::ItemType;
using Code = ErrorCode::Code;

std::string Text(const std::string& key) { return External::TextTableManager::TextOf(key); }

// Null when the shop table is not loaded, so callers must test the result; the same goes for
// ItemOfProduct.
const ShopData::Data* FindSet(int setId) {
    return ShopDataManager::exists() ? ShopDataManager::instance()->GetShopData(setId) : nullptr;
}

const Item::ItemData::Data* ItemOfProduct(int productId) {
    return ItemDataManager::exists()
               ? ItemDataManager::instance()->GetItemDataFromProductId(productId)
               : nullptr;
}

// Dereferences without a check, so a UserDataManager must exist; GetBuyState tests for one before
// it calls this.
UserDataManager& Store() { return *UserDataManager::instance(); }

// The player's entry of an item, made with count 0 when missing.
UserSaveData::ItemData::Item& ItemEntry(int itemId) {
    auto& list = Store().itemData().list;
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& entry) { return entry.itemId == itemId; });
    if (found != list.end()) return *found;
    // Growing the list may invalidate references returned earlier, so fetch the entry anew for
    // each product.
    list.push_back({itemId, 0});
    return list.back();
}

// Unlike ItemEntry it adds nothing, so asking for a button's state leaves the save data unchanged.
int OwnedCount(int itemId) {
    for (const auto& entry : Store().itemData().list) {
        if (entry.itemId == itemId) return entry.num;
    }
    return 0;
}

bool IsUseServer() { return WebAPIManager::exists() && WebAPIManager::instance()->isUseAPI(); }

void SetBusy(bool shown) {
    if (!WebAPIManager::exists()) return;
    shown ? WebAPIManager::instance()->ShowBusy() : WebAPIManager::instance()->HideBusy();
}

}  // namespace

// Marks a purchase as running and blocks input for as long as the hold lives. m_blocked records
// whether this hold switched the mask on, so that Off is called only to match its own On.
ShopController::PurchaseHold::PurchaseHold(ShopController& owner) : m_owner(&owner) {
    m_owner->m_isBuying = true;
    if (BlockRaycastMask::exists()) {
        BlockRaycastMask::instance()->On();
        m_blocked = true;
    }
}

ShopController::PurchaseHold::~PurchaseHold() { Release(); }

// Can be called early and again by the destructor: the first call clears m_owner, and later ones
// return at once.
void ShopController::PurchaseHold::Release() {
    if (!m_owner) return;
    m_owner->m_isBuying = false;
    m_owner = nullptr;
    if (m_blocked && BlockRaycastMask::exists()) BlockRaycastMask::instance()->Off();
    m_blocked = false;
}

void ShopController::Start() {
    if (!m_controller) {
        base::Log::Warning("ShopController: no page switcher; the shop page never opens");
        return;
    }
    m_pageSubscription =
        m_controller->OnChangeDispPageAsObservable().Subscribe([this](PageType page) {
            SetDisp(page);
        });
}

// Clearing the flag turns callbacks already handed to dialogs into no-ops, even while the object
// itself still exists.
void ShopController::OnDestroy() {
    *m_alive = false;
    m_pageSubscription.Dispose();
}

// Wraps an action so that it runs only while this controller is in use. The weak pointer covers a
// controller that has been freed, the flag one that is destroyed but not yet freed. The captured
// action may therefore use `this`.
std::function<void()> ShopController::WhileAlive(std::function<void()> action) {
    return [alive = std::weak_ptr<bool>(m_alive), action = std::move(action)] {
        const auto living = alive.lock();
        if (living && *living) action();
    };
}

// Rounds up: ListItemNumMax rows fill one page and one row more makes two. An empty list still
// counts as one page, which keeps page numbers starting at 1.
int ShopController::pageCount() const {
    const int rows = static_cast<int>(m_shopListItem.size());
    return rows == 0 ? 1 : (rows - 1) / ListItemNumMax + 1;
}

// Rows and balance are refreshed before m_disp changes, so that whoever reacts to the page being
// shown finds current data.
void ShopController::SetDisp(PageType page) {
    if (page == PageType::Shop) {
        SetupShopListItem();
        m_coin.SetValue(Store().coinData().coin);
    }
    m_disp.SetValue(page == PageType::Shop);
}

// Builds one row per set, taking type and value from the set's first product. Sets with no
// products, or whose first product has no item, are left out.
void ShopController::SetupShopListItem() {
    m_shopListItem.clear();
    if (!ShopDataManager::exists()) return;
    for (const auto& set : ShopDataManager::instance()->shopDataList()) {
        if (set.productIds.empty()) continue;
        const auto* item = ItemOfProduct(set.productIds.front());
        if (!item) continue;
        DisplayRow row;
        row.id = set.setId;
        row.nameTextKey = set.name;
        row.icon = set.icon;
        row.explainTextKey = set.explain;
        row.price = set.price;
        row.type = item->type;
        row.value = item->value;
        // The ticket's own item, so that the buy button can tell whether it is owned.
        row.productId = set.productIds.front();
        m_shopListItem.push_back(std::move(row));
    }
    // A page past the end (the list shrank) shows the last one.
    if (m_page.value() > pageCount()) m_page.SetValue(pageCount());
}

// The pointer goes into m_shopListItem and is valid until the list is next rebuilt.
const ShopController::DisplayRow* ShopController::FindListItem(int setId) const {
    for (const auto& row : m_shopListItem) {
        if (row.id == setId) return &row;
    }
    return nullptr;
}

void ShopController::OnClickScrollLeftButton() {
    if (m_page.value() > 1) m_page.SetValue(m_page.value() - 1);
}

void ShopController::OnClickScrollRightButton() {
    if (m_page.value() < pageCount()) m_page.SetValue(m_page.value() + 1);
}

// Only after-story tickets can be owned or locked; other rows are buyable here whatever the
// balance, since the price is checked on the press. Ownership is tested first, so an owned ticket
// reports Owned even if its ending is not unlocked. For tickets, row.value is the character's id.
ShopController::BuyState ShopController::GetBuyState(const DisplayRow& row) {
    if (row.type != ItemType::AfterStoryTicket) return BuyState::Buyable;
    const auto* ticket = ItemOfProduct(row.productId);
    if (ticket && OwnedCount(ticket->id) > 0) return BuyState::Owned;
    const bool unlocked = UserDataManager::exists() &&
                          Store().IsUnlockEndingAll(static_cast<AppDefine::CharaId>(row.value));
    return unlocked ? BuyState::Buyable : BuyState::Locked;
}

void ShopController::OnClickBuyButton(int setId) {
    AudioUtility::PlaySeClick();
    if (m_isBuying) {
        base::Log::Info("[BuyItem]A purchase is in flight; the press is ignored");
        return;
    }
    const auto* set = FindSet(setId);
    if (!set) {
        OpenErrorDialog(static_cast<int>(Code::ItemNotExistData), "Not found shop data");
        return;
    }
    // A balance equal to the price is enough.
    if (Store().coinData().coin < set->price) {
        OpenErrorDialog(static_cast<int>(Code::ItemBuyNotEnough), "Coin not enough");
        return;
    }
    OpenConfirmBuyItemDialog(setId, set->price);
}

// Shows the balance now and after the purchase: with 300 coins and a price of 120, the message
// gets 300 and 180. Without a dialog nothing is bought, as BuyItem is reached through its OK
// action.
void ShopController::OpenConfirmBuyItemDialog(int setId, int price) {
    auto* dialog = Dialog::exists()
                       ? dynamic_cast<DialogOkCancel*>(
                             Dialog::instance()->OpenDialog(Dialog::Type::OkCancel))
                       : nullptr;
    if (!dialog) return;
    const int coin = Store().coinData().coin;
    dialog->SetText({Text("Common-ShopBuyDialogTitle"),
                     External::StringFormat::Format(Text("Common-ShopBuyDialogMessage"), coin,
                                                    coin - price)});
    dialog->SetAction(WhileAlive([this, setId] { BuyItem(setId, 1); }), {});
}

// Repeats the tests for existence and price, because the balance may have changed while the
// confirm dialog was open, and adds the ticket rules. It opens the error dialog itself, so the
// caller just stops on false. As a side effect, products looked at gain an entry with count 0 if
// they had none.
bool ShopController::CheckBuyable(int setId) {
    const auto* set = FindSet(setId);
    if (!set) {
        OpenErrorDialog(static_cast<int>(Code::ItemNotExistData), "Not found shop data");
        return false;
    }
    if (Store().coinData().coin < set->price) {
        OpenErrorDialog(static_cast<int>(Code::ItemBuyNotEnough), "Coin not enough");
        return false;
    }
    for (const int productId : set->productIds) {
        const auto* item = ItemOfProduct(productId);
        if (!item) continue;
        auto& entry = ItemEntry(item->id);
        if (item->type != ItemType::AfterStoryTicket) continue;
        // A single ticket already owned refuses the whole set.
        if (entry.num > 0) {
            OpenErrorDialog(static_cast<int>(Code::ItemBuyAlready), "Purchased");
            return false;
        }
        // The shop greys the button, but a press that gets through must not buy a ticket that
        // cannot be used yet.
        if (!Store().IsUnlockEndingAll(static_cast<AppDefine::CharaId>(item->value))) {
            OpenErrorDialog(static_cast<int>(Code::ItemBuyLocked), "Ending not unlocked");
            return false;
        }
    }
    return true;
}

// Nothing is deducted or sent until CheckBuyable passes. With the server in use, the local balance
// and items stay as they are until its answer arrives; otherwise they are changed and saved here.
void ShopController::BuyItem(int setId, int num) {
    if (m_isBuying) {
        base::Log::Info("[BuyItem]A purchase is in flight; set " + std::to_string(setId) +
                        " is not sent");
        return;
    }
    if (!CheckBuyable(setId)) return;
    if (IsUseServer()) {
        StartRoutine(CoBuyItem(setId));
        return;
    }
    const auto* set = FindSet(setId);
    // A reference into the store, so the subtraction below changes the saved balance itself.
    auto& coin = Store().coinData().coin;
    coin -= set->price;
    Store().Save(SaveDataType::Coin);
    for (const int productId : set->productIds) {
        const auto* item = ItemOfProduct(productId);
        if (!item) continue;
        auto& entry = ItemEntry(item->id);
        entry.num += num;
        base::Log::Info("[BuyItem]Success : " + std::to_string(item->id) +
                        " num : " + std::to_string(entry.num));
    }
    Store().Save(SaveDataType::Item);
    // coin is already reduced, so the price is added back for the old balance: after paying 120
    // from 300 it is 180, and the dialog gets 300 and 180.
    OpenSuccessBuyItemDialog(setId, coin + set->price, coin);
}

// The hold lives in the coroutine's frame, so the block on input lasts across the wait and is also
// lifted if the routine is destroyed midway.
engine::Routine ShopController::CoBuyItem(int setId) {
    PurchaseHold hold(*this);
    SetBusy(true);
    auto call = WebAPIManager::instance()->productSetBuy()->Call(setId);
    ProductSetBuyAPI::Result bought = co_await std::move(call);
    SetBusy(false);
    // Released before the outcome is handled, so the dialogs opened below are not under the input
    // block.
    hold.Release();
    switch (bought.outcome) {
        case CallOutcome::Answered:
            OnProductSetBuyApiSuccess(bought.response);
            break;
        case CallOutcome::Refused:
            // The balance held here was out of date: say so in the shop's own words.
            if (bought.result == static_cast<int>(Code::CoinNotEnough)) {
                OpenErrorDialog(bought.result, bought.message);
            } else {
                WebAPIManager::OnNetworkFailedCommon(bought.result, bought.message);
            }
            break;
        case CallOutcome::Malformed:        // logged; nothing was applied
        case CallOutcome::TransportFailed:  // the player gave up retrying
        case CallOutcome::Num:
            break;
    }
}

// Takes over what the server reports. The balance is the sum of coin and coinFree, and it replaces
// the local one instead of being worked out from the price.
void ShopController::OnProductSetBuyApiSuccess(const ProductSetBuyAPI::Response& response) {
    const int balance = response.coin.coin + response.coin.coinFree;
    base::Log::Info("ProductSetBuy Succeeded\nCoin = " + std::to_string(balance) +
                    "\nElementsNum = " + std::to_string(response.elements.size()));
    SetBusy(false);
    // Must come before the assignment below, because the store still holds the old balance that
    // the dialog shows as "before".
    OpenSuccessBuyItemDialog(Store().coinData().coin, balance);
    Store().coinData().coin = balance;
    // Collects each kind of save data once, so two item elements lead to {Coin, Item} and one Save
    // call. Elements that map to None are skipped.
    std::vector<SaveDataType> changed = {SaveDataType::Coin};
    for (const auto& element : response.elements) {
        const SaveDataType type = Store().SetElement(element.elementId, element.count);
        if (type == SaveDataType::None) continue;
        if (std::find(changed.begin(), changed.end(), type) == changed.end()) {
            changed.push_back(type);
        }
    }
    Store().Save(changed);
}

// Shared by both purchase paths. If no dialog can be opened, onClose is dropped, and with it the
// update of m_coin and the call to buyCallBack.
void ShopController::OpenSuccessDialog(int coinNumBefore, int coinNumAfter,
                                       std::function<void()> onClose) {
    auto* dialog = Dialog::exists() ? dynamic_cast<DialogUseOk*>(
                                          Dialog::instance()->OpenDialog(Dialog::Type::UseOk))
                                    : nullptr;
    if (!dialog) return;
    dialog->SetText(
        {Text("Common-ShopBuySuccessDialogTitle"), Text("Common-ShopBuySuccessDialogMessage")});
    dialog->SetHaveText(Text("Common-ShopBuyCoin"));
    dialog->SetBeforeNum(coinNumBefore);
    dialog->SetAfterNum(coinNumAfter);
    dialog->SetAction(std::move(onClose));
}

// Used by the local purchase. The id passed in is the set's id, and it is published through
// m_buyItem when the dialog closes.
void ShopController::OpenSuccessBuyItemDialog(int itemId, int coinNumBefore, int coinNumAfter) {
    OpenSuccessDialog(coinNumBefore, coinNumAfter, WhileAlive([this, itemId] {
        m_buyItem.SetValue(itemId);
        m_coin.SetValue(Store().coinData().coin);
        if (buyCallBack) buyCallBack();
    }));
}

// Used for the server's answer. It leaves m_buyItem alone; the balance is read when the dialog
// closes, by which time the store holds the new value.
void ShopController::OpenSuccessBuyItemDialog(int coinNumBefore, int coinNumAfter) {
    OpenSuccessDialog(coinNumBefore, coinNumAfter, WhileAlive([this] {
        m_coin.SetValue(Store().coinData().coin);
        if (buyCallBack) buyCallBack();
    }));
}

// Hides the busy sign first and logs before looking for a dialog, so the failure is recorded even
// when none can be shown.
void ShopController::OpenErrorDialog(int error, const std::string& message) {
    SetBusy(false);
    base::Log::Warning("ItemBuy Failed\nError = " + ErrorCode::Name(error) +
                       "\nMessage = " + message);
    DialogBase* dialog = Dialog::exists() ? Dialog::instance()->OpenDialog(Dialog::Type::Ok)
                                          : nullptr;
    if (!dialog) return;
    // The general text stays for codes not listed below, such as ItemNotExistData. The local and
    // the server code for too few coins share one text.
    std::string messageKey = "Common-ShopBuyErrorGeneralDialogMessage";
    switch (static_cast<Code>(error)) {
        case Code::ItemBuyNotEnough:
        case Code::CoinNotEnough:
            messageKey = "Common-ShopBuyErrorLackDialogMessage";
            break;
        case Code::ItemBuyAlready:
            messageKey = "Common-ShopBuyErrorPurchasedDialogMessage";
            break;
        case Code::ItemBuyLocked:
            messageKey = "Common-ShopBuyErrorLockedDialogMessage";
            break;
        default:
            break;
    }
    dialog->SetText({Text("Common-ShopBuyErrorDialogTitle"), Text(messageKey)});
    dialog->SetClickAction({DialogBase::Action{}});
}

}  // namespace game
