// The coin shop against the real server on loopback, on the virtual clock: the balance and
// ticket checks before anything is sent, the purchase and its answer applied to the save data,
// the in-flight guard, and the server's refusal.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/net/api/CoinGetAPI.h"
#include "game/External/TextTableManager.h"
#include "game/net/Database.h"
#include "game/shop/ShopController.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemParent.h"
#include "game/ui/ListDotView.h"
#include "game/system/BlockRaycastMask.h"
#include "game/tables/ShopDataManager.h"
#include "game/testing/DroppingProxy.h"
#include "game/testing/HubTesting.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogUseOk.h"

namespace game {
namespace {

using testing::DroppingProxy;
using testing::HubWorld;
using testing::LocalServer;
using CharaId = AppDefine::CharaId;
using PageType = OutGameUITransitionController::PageType;

// Sets of the sample tables.
constexpr int BeastCharmSet = 1;  // 100 coins, item 1
constexpr int HourglassSet = 8;   // 150 coins, items 3 and 4
constexpr int DiruvoTicketSet = 5;  // 300 coins, item 5
constexpr int DiruvoTicket = 5;
constexpr int BeastEnding = 1, HumanEnding = 2;

std::string Japanese(const std::string& key) {
    return External::TextTableManager::instance()->GetText(key).value_or("<no " + key + ">");
}

class ShopServerTest : public ::testing::Test {
protected:
    // Direct: the game talks to the server. ThroughProxy: the server speaks plain HTTP behind a
    // proxy that can drop answers, and the game talks to the proxy.
    enum class Route { Direct, ThroughProxy };

    // `text`: whether the off-screen frames draw text (for screenshots).
    explicit ShopServerTest(
        Route route = Route::Direct,
        engine::ui::OffscreenTarget::Text text = engine::ui::OffscreenTarget::Text::None)
        : server(folder.path() / "server", ServerArguments(route)) {
        EXPECT_TRUE(server.ok());
        if (route == Route::ThroughProxy) {
            proxy = std::make_unique<DroppingProxy>(folder.path() / "proxy", server);
            EXPECT_TRUE(proxy->ok());
        }
        world = std::make_unique<HubWorld>(folder.path() / "client", &server,
                                           testing::HubTestStart, text);
        m_origin = proxy ? proxy->origin() : server.origin();
        if (proxy) WebAPIManager::SetServerOverride(proxy->origin(), proxy->caFile());
        world->Join();
        world->store().storyData().charaId = CharaId::Diruvo;
        world->store().storyData().progress = 4;
        world->store().unlockData().tutorial = static_cast<int>(AppDefine::TutorialFlag::MyPage);
        world->OpenHub();
        world->transition().Request(PageType::Shop);
        EXPECT_TRUE(world->RunUntil([&] { return shop().disp() && !world->transition().isAnimating(); }));
    }

    // Leaves the shop page and comes back, so that it is built afresh, and waits until its
    // first page has filled up to entry `last`.
    void ReopenShop(int last = 6) {
        world->transition().Request(PageType::Album);
        ASSERT_TRUE(world->RunUntil([&] { return !shop().disp() && !world->transition().isAnimating(); }));
        world->transition().Request(PageType::Shop);
        ASSERT_TRUE(world->RunUntil([&] {
            return shop().disp() && !world->transition().isAnimating() &&
                   world->Find(Entry(last)) != nullptr && !ShopItemParent::IsRunningCreateIcon;
        }));
    }

    static std::string Entry(int index) {
        return "OutGame/Canvas/Pages/Shop/List/PanelCenter/ShopItem" + std::to_string(index);
    }
    ShopItem& EntryAt(int index) { return *world->Find(Entry(index))->GetComponent<ShopItem>(); }

    ShopController& shop() {
        return *world->Find("OutGame/ShopController")->GetComponent<ShopController>();
    }
    DialogOkCancel& question() {
        return *Dialog::instance()->GetDialog<DialogOkCancel>(Dialog::Type::OkCancel);
    }
    DialogOk& notice() { return *Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok); }
    DialogUseOk& result() { return *Dialog::instance()->GetDialog<DialogUseOk>(Dialog::Type::UseOk); }

    // Grants coins on the server and holds the balance locally, as the boot does.
    void GiveCoins(int coins) {
        ASSERT_EQ(LocalServer::RunTool({"admin", "--db", server.databaseUrl(), "grant-coins",
                                        Database::instance()->userId(), std::to_string(coins)}),
                  0);
        world->store().coinData().coin += coins;
        // As the page shows it when it next opens.
        shop().SetDisp(PageType::Shop);
    }

    void SetOwned(int itemId, int count) {
        for (auto& entry : world->store().itemData().list) {
            if (entry.itemId == itemId) {
                entry.num = count;
                return;
            }
        }
        world->store().itemData().list.push_back({itemId, count});
    }

    std::vector<std::string> ServerArguments(Route route) {
        std::vector<std::string> arguments = {"--content",
                                              std::string(TOBIRUNE_BINARY_DIR) + "/content"};
        if (route == Route::ThroughProxy) arguments.push_back("--insecure-http");
        return arguments;
    }

    size_t Purchases() { return world->log.Count("Call WebAPI : " + m_origin + "/product_set/"); }

    int ItemCount(int itemId) {
        for (const auto& entry : world->store().itemData().list) {
            if (entry.itemId == itemId) return entry.num;
        }
        return 0;
    }

    // Presses a set's buy button and runs until a dialog has opened.
    void PressBuy(int setId) {
        shop().OnClickBuyButton(setId);
        ASSERT_TRUE(world->RunUntil([&] { return question().isOpen() || notice().isOpen(); }));
    }

    void Tap(engine::ui::Button* button) {
        const base::Status clicked = world->events->SimulateClick(button->gameObject());
        ASSERT_TRUE(clicked.ok()) << clicked.error().message;
    }

    // Confirms the question and runs until the purchase's result dialog is open.
    void ConfirmAndWaitForResult() {
        Tap(question().m_okButton);
        ASSERT_TRUE(world->RunUntil([&] { return result().isOpen() || notice().isOpen(); }));
    }

    int ServerCoins() {
        int coins = -1;
        world->api().coinGet()->onPostSuccess = [&](const auto& answer) {
            coins = answer.coin.coin + answer.coin.coinFree;
        };
        EXPECT_TRUE(world->Run(world->api().coinGet()->Request(), [&] { return coins >= 0; }));
        return coins;
    }

    testing::TimerFolder folder{"shop-server"};
    LocalServer server;
    std::unique_ptr<DroppingProxy> proxy;
    std::unique_ptr<HubWorld> world;
    std::string m_origin;
};

struct BalanceCase {
    const char* name;
    int coins;
    bool asked;
};

class ShopBalanceTest : public ShopServerTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(ShopBalanceTest, TheBalanceIsCheckedBeforeTheQuestionAndNothingIsSentWhenShort) {
    const BalanceCase c = GetParam();
    GiveCoins(c.coins);
    PressBuy(BeastCharmSet);
    EXPECT_EQ(question().isOpen(), c.asked);
    if (!c.asked) {
        EXPECT_EQ(notice().m_message->text(), Japanese("Common-ShopBuyErrorLackDialogMessage"));
        EXPECT_TRUE(world->log.Contains("ItemBuy Failed\nError = ItemBuyNotEnough"));
        world->Wait(1.0);
        EXPECT_EQ(Purchases(), 0u);
        EXPECT_EQ(ServerCoins(), c.coins);
        return;
    }
    EXPECT_NE(question().m_message->text().find(std::to_string(c.coins) + " → 0"),
              std::string::npos)
        << question().m_message->text();
    ConfirmAndWaitForResult();
    ASSERT_TRUE(result().isOpen());
    EXPECT_EQ(Purchases(), 1u);
    EXPECT_EQ(result().m_before->text(), std::to_string(c.coins));
    EXPECT_EQ(result().m_after->text(), "0");
    EXPECT_EQ(world->store().coinData().coin, 0);
    EXPECT_EQ(ItemCount(1), 1);
    EXPECT_EQ(ServerCoins(), 0);
    // The balance shown follows once the result dialog is closed.
    EXPECT_EQ(shop().coin(), c.coins);
    Tap(result().m_okButton);
    ASSERT_TRUE(world->RunUntil([&] { return !result().isOpen() && shop().coin() == 0; }));
    EXPECT_EQ(world->TextAt("OutGame/Canvas/Pages/Shop/Balance/Amount"), "0");
}

INSTANTIATE_TEST_SUITE_P(Shop, ShopBalanceTest,
                         ::testing::Values(BalanceCase{"ExactlyThePrice", 100, true},
                                           BalanceCase{"OneCoinShort", 99, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopServerTest, APurchaseAppliesEveryReturnedTotalAndSavesIt) {
    GiveCoins(400);
    SetOwned(3, 7);  // stale: the server holds none
    PressBuy(HourglassSet);
    ConfirmAndWaitForResult();
    ASSERT_TRUE(result().isOpen());
    EXPECT_EQ(world->store().coinData().coin, 250);
    EXPECT_EQ(ItemCount(3), 1);
    EXPECT_EQ(ItemCount(4), 1);
    EXPECT_TRUE(world->log.Contains("ProductSetBuy Succeeded\nCoin = 250\nElementsNum = 2"));
    // Both categories were written: a fresh load reads them back.
    world->store().Load(SaveDataType::Coin);
    world->store().Load(SaveDataType::Item);
    EXPECT_EQ(world->store().coinData().coin, 250);
    EXPECT_EQ(ItemCount(4), 1);
}

TEST_F(ShopServerTest, ADoubleTapSendsOnePurchaseAndTheScreenIsHeldUntilTheAnswer) {
    GiveCoins(1000);
    PressBuy(BeastCharmSet);
    Tap(question().m_okButton);
    // The second tap lands while the question closes; pressing the buy button again and a
    // direct second purchase while the first is in flight are ignored too.
    (void)world->events->SimulateClick(question().m_okButton->gameObject());
    ASSERT_TRUE(world->RunUntil([&] { return shop().isBuying(); }));
    EXPECT_TRUE(BlockRaycastMask::instance()->isBlocking());
    shop().BuyItem(BeastCharmSet, 1);
    shop().OnClickBuyButton(BeastCharmSet);
    ASSERT_TRUE(world->RunUntil([&] { return result().isOpen(); }));
    EXPECT_FALSE(shop().isBuying());
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
    world->Wait(1.0);
    EXPECT_EQ(Purchases(), 1u);
    EXPECT_EQ(ServerCoins(), 900);
    EXPECT_FALSE(question().isOpen());
}

TEST_F(ShopServerTest, AQuestionAnsweredAfterTheShopHasGoneBuysNothing) {
    GiveCoins(100);
    PressBuy(BeastCharmSet);
    // The dialogs are the System scene's: the hub's shop can go while one is open.
    engine::GameObject::Destroy(world->Find("OutGame/ShopController"));
    world->Wait(0.1);
    Tap(question().m_okButton);
    world->Wait(1.0);
    EXPECT_EQ(Purchases(), 0u);
    EXPECT_FALSE(result().isOpen());
    EXPECT_EQ(world->store().coinData().coin, 100);
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
}

// Tickets: bought once, and only once both endings of the character are seen; the check holds
// in the purchase itself, not only on the button.
struct TicketCase {
    const char* name;
    int endings;
    int owned;
    const char* messageKey;  // null: the ticket is bought
    const char* buttonKey;
};

class ShopTicketTest : public ShopServerTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(ShopTicketTest, AfterStoryTicketsNeedBothEndingsAndSellOnce) {
    const TicketCase c = GetParam();
    GiveCoins(300);
    world->store().unlockData().diruvo.ending = c.endings;
    SetOwned(DiruvoTicket, c.owned);
    ReopenShop();
    // Diruvo's ticket is the fifth set; the first is an ordinary one.
    ShopItem& ticket = EntryAt(5);
    ASSERT_EQ(ticket.itemId(), DiruvoTicketSet);
    EXPECT_EQ(ticket.isButtonInteractable(), c.messageKey == nullptr);
    EXPECT_EQ(world->TextAt(Entry(5) + "/BuyButton/Label"), Japanese(c.buttonKey));
    EXPECT_TRUE(EntryAt(1).isButtonInteractable());

    // The button would be grey; the purchase is refused all the same, before any request.
    shop().BuyItem(DiruvoTicketSet, 1);
    if (c.messageKey) {
        ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen(); }));
        EXPECT_EQ(notice().m_message->text(), Japanese(c.messageKey));
        world->Wait(1.0);
        EXPECT_EQ(Purchases(), 0u);
        EXPECT_EQ(world->store().coinData().coin, 300);
        return;
    }
    ASSERT_TRUE(world->RunUntil([&] { return result().isOpen(); }));
    EXPECT_EQ(ItemCount(DiruvoTicket), 1);
    EXPECT_TRUE(ticket.isButtonInteractable());
    // Closed, the ticket's button turns grey; the ordinary sets stay buyable.
    Tap(result().m_okButton);
    ASSERT_TRUE(world->RunUntil([&] { return !result().isOpen(); }));
    EXPECT_FALSE(ticket.isButtonInteractable());
    EXPECT_EQ(world->TextAt(Entry(5) + "/BuyButton/Label"), Japanese("Shop-BuyButtonOwned"));
    for (const int ordinary : {1, 2, 3, 4}) EXPECT_TRUE(EntryAt(ordinary).isButtonInteractable());
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopTicketTest,
    ::testing::Values(
        TicketCase{"NoEnding", 0, 0, "Common-ShopBuyErrorLockedDialogMessage",
                   "Shop-BuyButtonLocked"},
        TicketCase{"OneEnding", BeastEnding, 0, "Common-ShopBuyErrorLockedDialogMessage",
                   "Shop-BuyButtonLocked"},
        TicketCase{"BothEndings", BeastEnding | HumanEnding, 0, nullptr, "Shop-BuyButton"},
        TicketCase{"AlreadyOwned", BeastEnding | HumanEnding, 1,
                   "Common-ShopBuyErrorPurchasedDialogMessage", "Shop-BuyButtonOwned"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopServerTest, AServerRefusalForLackOfCoinsChangesNothingLocally) {
    // The local balance is out of date: the server holds none.
    world->store().coinData().coin = 500;
    const auto items = world->store().itemData().list;
    PressBuy(BeastCharmSet);
    ConfirmAndWaitForResult();
    ASSERT_TRUE(notice().isOpen());
    EXPECT_EQ(notice().m_message->text(), Japanese("Common-ShopBuyErrorLackDialogMessage"));
    EXPECT_EQ(world->store().coinData().coin, 500);
    EXPECT_EQ(world->store().itemData().list, items);
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
    EXPECT_FALSE(world->IsLoaded("Boot"));
}

TEST_F(ShopServerTest, TheListShowsTheSetsOnSaleSixAPageWithItsDotsAndBalance) {
    GiveCoins(250);
    ReopenShop();
    const auto& rows = shop().shopListItem();
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].nameTextKey, "Shop-Name-1");
    EXPECT_EQ(rows[0].price, 100);
    EXPECT_EQ(rows[4].type, Item::ItemData::ItemType::AfterStoryTicket);
    EXPECT_EQ(rows[4].value, static_cast<int>(CharaId::Diruvo));
    EXPECT_EQ(shop().pageCount(), 2);
    EXPECT_EQ(world->TextAt(Entry(1) + "/Name"), Japanese("Shop-Name-1"));
    EXPECT_EQ(world->TextAt(Entry(1) + "/Price"), "100");
    EXPECT_EQ(world->TextAt("OutGame/Canvas/Pages/Shop/Balance/Amount"), "250");
    auto& dots = *world->Find("OutGame/Canvas/Pages/Shop/Dots")->GetComponent<ListDotView>();
    ASSERT_EQ(dots.dots().size(), 2u);
    EXPECT_FALSE(world->IsActive("OutGame/Canvas/Pages/Shop/ScrollLeft/Button"));
    EXPECT_FALSE(world->IsActive("OutGame/Canvas/Pages/Shop/Empty"));

    // Past the last page and before the first, the page stays.
    const std::string right = "OutGame/Canvas/Pages/Shop/ScrollRight/Button";
    ASSERT_TRUE(world->Click(right).ok());
    world->Wait(0.5);
    EXPECT_EQ(shop().page(), 2);
    EXPECT_FALSE(world->IsActive(right));
    EXPECT_NE(world->Find("OutGame/Canvas/Pages/Shop/List/PanelRight/ShopItem9"), nullptr);
    shop().OnClickScrollRightButton();
    EXPECT_EQ(shop().page(), 2);
    shop().OnClickScrollLeftButton();
    shop().OnClickScrollLeftButton();
    EXPECT_EQ(shop().page(), 1);
}

TEST_F(ShopServerTest, SetsTheServerDoesNotSellAreLeftOutAndAnEmptyShopSaysSo) {
    // The server's list decides: only set 3, at its price.
    ShopDataManager::instance()->SetShopDataFormProductSet(
        std::vector<wire::DbProductSet>{{3, 0, 70, {103}}});
    ReopenShop(1);
    ASSERT_EQ(shop().shopListItem().size(), 1u);
    EXPECT_EQ(world->TextAt(Entry(1) + "/Price"), "70");
    EXPECT_EQ(shop().pageCount(), 1);

    ShopDataManager::instance()->SetShopDataFormProductSet({});
    world->transition().Request(PageType::Album);
    ASSERT_TRUE(world->RunUntil([&] { return !shop().disp() && !world->transition().isAnimating(); }));
    world->transition().Request(PageType::Shop);
    ASSERT_TRUE(world->RunUntil([&] { return shop().disp() && !world->transition().isAnimating(); }));
    EXPECT_TRUE(shop().shopListItem().empty());
    EXPECT_TRUE(world->IsActive("OutGame/Canvas/Pages/Shop/Empty"));
    EXPECT_FALSE(world->IsActive("OutGame/Canvas/Pages/Shop/ScrollRight/Button"));
}

// The answer to a purchase is lost after the server has committed it: the retry from the
// dialog sends the same action again and the player is charged once.
class ShopDroppedAnswerTest : public ShopServerTest {
protected:
    ShopDroppedAnswerTest() : ShopServerTest(Route::ThroughProxy) {}
};

TEST_F(ShopDroppedAnswerTest, ARetryAfterALostAnswerBuysOnceAndDebitsOnce) {
    GiveCoins(300);
    PressBuy(BeastCharmSet);
    proxy->DropAnswers("POST", "/product_set/");
    Tap(question().m_okButton);
    // The server has sold it; the game heard nothing and offers the retry over its touch block.
    ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen() && !notice().isAnimating(); }));
    EXPECT_EQ(proxy->answersDropped(), 1);
    EXPECT_EQ(ServerCoins(), 200);
    EXPECT_EQ(notice().m_title->text(), Japanese("Network-RetryDialogTitle"));
    EXPECT_TRUE(shop().isBuying());
    EXPECT_FALSE(result().isOpen());
    EXPECT_EQ(world->store().coinData().coin, 300);
    Tap(notice().m_okButton);
    ASSERT_TRUE(world->RunUntil([&] { return result().isOpen(); }));

    // Asked twice under one key: the second time the server answered with the kept answer.
    EXPECT_EQ(proxy->Forwarded("POST", "/product_set/"), 2);
    const auto keys = proxy->keys();
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[keys.size() - 1], keys[keys.size() - 2]);
    EXPECT_EQ(result().m_before->text(), "300");
    EXPECT_EQ(result().m_after->text(), "200");
    EXPECT_EQ(world->store().coinData().coin, 200);
    EXPECT_EQ(ItemCount(1), 1);
    EXPECT_EQ(ServerCoins(), 200);
    EXPECT_FALSE(shop().isBuying());
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
}

// The two refusals a ticket's grey button keeps the player from, drawn off screen at 1280x720
// under the build folder (screens/shop/shop-*.png), so that a person can look at them; the page
// and the other dialogs come from tests/shop/shop.txt.
class ShopScreensTest : public ShopServerTest {
protected:
    ShopScreensTest()
        : ShopServerTest(Route::Direct, engine::ui::OffscreenTarget::Text::DefaultFont) {}
};

TEST_F(ShopScreensTest, TicketRefusals) {
    GiveCoins(300);
    struct Shot {
        int endings;
        int owned;
        const char* file;
        const char* messageKey;
    };
    for (const Shot& shot : {Shot{BeastEnding, 0, "shop/shop-06-locked.png",
                                  "Common-ShopBuyErrorLockedDialogMessage"},
                             Shot{BeastEnding | HumanEnding, 1, "shop/shop-07-purchased.png",
                                  "Common-ShopBuyErrorPurchasedDialogMessage"}}) {
        world->store().unlockData().diruvo.ending = shot.endings;
        SetOwned(DiruvoTicket, shot.owned);
        shop().BuyItem(DiruvoTicketSet, 1);
        ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen() && !notice().isAnimating(); }));
        EXPECT_EQ(notice().m_message->text(), Japanese(shot.messageKey));
        const base::Status saved = world->SaveScreenshot(shot.file);
        ASSERT_TRUE(saved.ok()) << saved.error().message;
        Tap(notice().m_okButton);
        ASSERT_TRUE(world->RunUntil([&] { return !notice().isOpen(); }));
    }
}

}  // namespace
}  // namespace game
