#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/net/api/ProductSetBuyAPI.h"
#include "game/tables/ItemData.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace game {

// The coin shop of the hub: the display rows of the shop page, the balance shown, and a
// purchase from the buy button to the result dialog. A purchase checks the balance and an
// after-story ticket's rules before anything is asked or sent, asks for confirmation, sends
// one request (its retries carry the same Idempotency-Key, so a lost answer is never charged
// twice), applies the server's totals to the save data and shows the balance before and after.
// From the confirmation's OK until the answer is handled one purchase is in flight: further
// purchases are ignored and the counted touch block holds the screen.
class ShopController : public engine::Component {
public:
    using PageType = OutGameUITransitionController::PageType;
    using DisplayRow = Item::ItemData::Data;

    static constexpr int ListItemNumMax = 6;

    // The hub's page switcher (borrowed, in this scene).
    OutGameUITransitionController* m_controller = nullptr;

    bool disp() const { return m_disp.value(); }
    int page() const { return m_page.value(); }
    int buyItem() const { return m_buyItem.value(); }
    void SetBuyItem(int setId) { m_buyItem.SetValue(setId); }
    int coin() const { return m_coin.value(); }
    // The display rows: id = set id, texts and icon of the set, price, and the type and value
    // of the item of its first product.
    const std::vector<DisplayRow>& shopListItem() const { return m_shopListItem; }
    // The display row of a set, or null.
    const DisplayRow* FindListItem(int setId) const;
    // Pages of six rows; at least 1.
    int pageCount() const;
    // True from the confirmation's OK until the purchase's answer is handled.
    bool isBuying() const { return m_isBuying; }

    rx::Observable<bool> OnChangeDispAsObservable() { return m_disp.AsObservable(); }
    rx::Observable<int> OnChangePageAsObservable() { return m_page.AsObservable(); }
    rx::Observable<int> OnBuyItemAsObservable() { return m_buyItem.AsObservable(); }
    rx::Observable<int> OnChangeCoinAsObservable() { return m_coin.AsObservable(); }

    // Run when a purchase's success dialog is closed (the list refreshes its buy buttons).
    std::function<void()> buyCallBack;

    void SetDisp(PageType page);
    void SetupShopListItem();
    void OnClickScrollLeftButton();
    void OnClickScrollRightButton();
    void OnClickBuyButton(int setId);
    void OpenConfirmBuyItemDialog(int setId, int price);
    void BuyItem(int setId, int num);
    void OnProductSetBuyApiSuccess(const ProductSetBuyAPI::Response& response);
    // After a purchase without the server: records the set id as bought.
    void OpenSuccessBuyItemDialog(int itemId, int coinNumBefore, int coinNumAfter);
    void OpenSuccessBuyItemDialog(int coinNumBefore, int coinNumAfter);
    void OpenErrorDialog(int error, const std::string& message);

    // Whether a set may be bought: an after-story ticket only once (Owned after that), and only
    // after both endings of its character (Locked before); every other set always.
    enum class BuyState { Buyable = 0, Owned = 1, Locked = 2, Num };
    static BuyState GetBuyState(const DisplayRow& row);
    static bool IsBuyable(const DisplayRow& row) { return GetBuyState(row) == BuyState::Buyable; }

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "ShopController"; }

private:
    // Holds the in-flight flag and one touch block for as long as it lives, also when the
    // routine is destroyed half-way (the scene unloads).
    class PurchaseHold {
    public:
        explicit PurchaseHold(ShopController& owner);
        ~PurchaseHold();
        PurchaseHold(const PurchaseHold&) = delete;
        PurchaseHold& operator=(const PurchaseHold&) = delete;
        // Lets go before the routine ends (before a dialog opens).
        void Release();

    private:
        ShopController* m_owner;
        bool m_blocked = false;
    };

    // A dialog's action for this controller: runs `action` only while the controller lives
    // (the dialogs belong to the System scene and may outlast the hub).
    std::function<void()> WhileAlive(std::function<void()> action);
    engine::Routine CoBuyItem(int setId);
    // The checks BuyItem and the buy button share; opens the error dialog and answers false
    // when the set may not be bought.
    bool CheckBuyable(int setId);
    void OpenSuccessDialog(int coinNumBefore, int coinNumAfter, std::function<void()> onClose);

    rx::ReactiveProperty<bool> m_disp{false};
    rx::ReactiveProperty<int> m_page{1};
    rx::ReactiveProperty<int> m_buyItem{0};
    rx::ReactiveProperty<int> m_coin{0};
    std::vector<DisplayRow> m_shopListItem;
    rx::Subscription m_pageSubscription;
    bool m_isBuying = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
