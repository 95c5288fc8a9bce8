// Item use against the real server on loopback, on the virtual clock: the arithmetic of time
// items on the server's clock, the refusals before the confirmation, each kind's effect, a lost
// answer retried from the dialog, a double tap, and the item page's list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/ui/Button.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/External/TextTableManager.h"
#include "game/hub/ItemController.h"
#include "game/hub/ItemDotView.h"
#include "game/hub/ListItemParent.h"
#include "game/net/Database.h"
#include "game/net/api/ProductSetBuyAPI.h"
#include "game/net/api/TimeGetAPI.h"
#include "game/system/BlockRaycastMask.h"
#include "game/tables/ItemDataManager.h"
#include "game/testing/DroppingProxy.h"
#include "game/testing/HubTesting.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/CarouselEntry.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogUseOk.h"
#include "game/ui/DialogUseTimeOk.h"
#include "game/ui/ListDot.h"

namespace game {
namespace {

using testing::DroppingProxy;
using testing::HubWorld;
using testing::LocalServer;
using CharaId = AppDefine::CharaId;
using Code = ErrorCode::Code;

// These three are element ids: the tests pass them to ServerCount, which reads the count the
// server holds under each, so a wait in milliseconds and a favourability are both stored as
// element counts.
constexpr int Interval = UserDataManager::ElementKeyTimeDataIntervalTime;
constexpr int CarryOver = UserDataManager::ElementKeyTimeDataCarryOverTime;
constexpr int Favorability = UserDataManager::ElementKeyStoryDataFavorability;
// Server time passes while a test runs: a measured wait may be off by this much.
constexpr double SlackMs = 8'000.0;

// Item ids as the shop and the item table use them. The number held is kept under a separate
// element id: the tests read 2001 for BeastCharm, 2002 for HumanCharm, 2003 for HourGlass and 2011
// for DiruvoTicket.
constexpr int BeastCharm = 1, HumanCharm = 2, HourGlass = 3, DiruvoTicket = 5;
constexpr const char* ItemPage = "OutGame/Canvas/Pages/Item";

// A key without a text yields a marker containing the key, so a comparison against it fails with a
// readable message instead of matching an empty label.
std::string Japanese(const std::string& key) {
    return External::TextTableManager::instance()->GetText(key).value_or("<no " + key + ">");
}

// Sets up a server, optionally a proxy in front of it, and a joined game client. The helpers below
// keep the server's totals and the local record in step, because a use is checked against the
// local record and then carried out on the server.
class ItemUseTest : public ::testing::Test {
protected:
    // `behindProxy`: the game talks to the server through a proxy that can drop answers.
    explicit ItemUseTest(bool behindProxy = false, engine::ui::OffscreenTarget::Text text =
                                                       engine::ui::OffscreenTarget::Text::None)
        : server(folder.path() / "server", ServerArguments(behindProxy)) {
        // EXPECT is used here because the ASSERT macros return from the function, which a
        // constructor does not allow. A server that failed to start is therefore reported while
        // setup carries on.
        EXPECT_TRUE(server.ok());
        if (behindProxy) {
            proxy = std::make_unique<DroppingProxy>(folder.path() / "proxy", server);
            EXPECT_TRUE(proxy->ok());
        }
        world = std::make_unique<HubWorld>(folder.path() / "client", &server, testing::HubTestStart,
                                           text);
        // The override has to come after the world is built, since the world is given the server
        // itself, and before Join, so that the join and all later calls go through the proxy.
        if (proxy) WebAPIManager::SetServerOverride(proxy->origin(), proxy->caFile());
        world->Join();
        // A reader on Diruvo's route, past the first visit's tutorial and gift.
        world->store().storyData().charaId = CharaId::Diruvo;
        // Progress 4 lies before the epilogue, where the charms still work; the refusal cases
        // below use 37 for the epilogue.
        world->store().storyData().progress = 4;
        world->store().unlockData().tutorial = static_cast<int>(AppDefine::TutorialFlag::MyPage);
    }

    // Behind the proxy the server is started with plain HTTP, while the game reaches the proxy by
    // the origin and CA file set in the constructor.
    static std::vector<std::string> ServerArguments(bool plain) {
        std::vector<std::string> arguments = {"--content",
                                              std::string(TOBIRUNE_BINARY_DIR) + "/content"};
        if (plain) arguments.push_back("--insecure-http");
        return arguments;
    }

    // `count` more of the item, bought with coins granted for it (the server grants items only
    // through the shop), the local record following the server's total.
    void Give(int itemId, int count) {
        // The row supplies both the price and the element id. Coins for the whole amount are
        // granted first, price times count, and then the item is bought one at a time. A failed
        // ASSERT leaves this helper but not the calling test, which goes on with the failure
        // recorded.
        const auto* row = ItemDataManager::instance()->GetItemData(itemId);
        ASSERT_EQ(LocalServer::RunTool({"admin", "--db", server.databaseUrl(), "grant-coins",
                                        Database::instance()->userId(),
                                        std::to_string(row->price * count)}),
                  0);
        for (int i = 0; i < count; ++i) {
            bool bought = false;
            ASSERT_TRUE(world->Run(CoBuy(itemId, bought), [&] { return bought; }));
        }
        // ServerCount fetches the list again before SetElement runs, so the local number is the
        // server's total and not a sum kept here.
        world->store().SetElement(row->numElementId, ServerCount(row->numElementId));
    }
    // The flag is held by reference across the await, so the caller's variable must live until the
    // routine has finished; Give keeps it in scope while Run drives the routine.
    static engine::Routine CoBuy(int setId, bool& bought) {
        auto call = WebAPIManager::instance()->productSetBuy()->Call(setId);
        const ProductSetBuyAPI::Result result = co_await std::move(call);
        bought = result.isAnswered();
    }
    // The server's favourability and the local one set to `value`.
    void SetFavorability(int value) {
        // Elements are changed by adding, so the difference is sent: with 50 held and a target of
        // 98, 48 is added. The local story value is a separate copy and is set by hand below.
        world->AddElements(
            {{Favorability, value - world->elements().GetElementCount(Favorability)}});
        world->store().storyData().favorability = value;
    }
    // Fetches the list before reading, so each call costs a request. A check that counts element
    // calls must not have a ServerCount between its two readings.
    int ServerCount(int elementId) {
        bool fetched = false;
        auto onFetched = [&](const auto&) { fetched = true; };
        EXPECT_TRUE(world->Run(world->elements().RefreshElementList(onFetched, {}),
                               [&] { return fetched; }));
        return world->elements().GetElementCount(elementId);
    }
    // An entry with none left and a missing entry both read as 0, so a result of 0 does not tell
    // whether the entry was removed.
    int LocalCount(int itemId) {
        for (const auto& entry : world->store().itemData().list) {
            if (entry.itemId == itemId) return entry.num;
        }
        return 0;
    }
    // Zero means that no answer has come yet, and the run ends once the handler has stored a time.
    base::Ticks ServerNow() {
        base::Ticks now = 0;
        world->api().timeGet()->onPostSuccess = [&](base::Ticks time) { now = time; };
        EXPECT_TRUE(world->Run(world->api().timeGet()->Request(), [&] { return now != 0; }));
        return now;
    }
    // A wait of `wait` ms on both sides, started `elapsed` ms ago on the server's clock.
    void WaitLeft(int wait, int elapsed) {
        // The server gets the start date and the whole wait, while the local timer gets just the
        // rest. With a wait of 90'000 and 30'000 elapsed, the start is posted as 30 seconds ago,
        // the server's interval becomes 90'000 and the local one 60'000.
        bool posted = false;
        TimerManager::ResultCallback onPosted = [&](bool ok, int) { posted = ok; };
        const base::Ticks start = ServerNow() - elapsed * base::TicksPerMillisecond;
        ASSERT_TRUE(
            world->Run(world->timer().CoPostLastUpDate(start, onPosted), [&] { return posted; }));
        world->AddElements({world->timer().CreateAddElementOfServerIntervalTime(wait)});
        world->timer().SetIntervalTime(wait - elapsed);
    }

    // The component is looked up anew at each call and dereferenced unchecked, so the hub must be
    // open. The ticket test stops using it once the InGame scene is loaded.
    ItemController& items() {
        return *world->Find("OutGame/OutGameController")->GetComponent<ItemController>();
    }
    template <typename T>
    T& DialogOf(DialogType type) {
        return *Dialog::instance()->GetDialog<T>(type);
    }
    DialogOkCancel& question() { return DialogOf<DialogOkCancel>(DialogType::OkCancel); }
    DialogOk& notice() { return DialogOf<DialogOk>(DialogType::Ok); }
    DialogUseOk& used() { return DialogOf<DialogUseOk>(DialogType::UseOk); }
    DialogUseTimeOk& usedTime() { return DialogOf<DialogUseTimeOk>(DialogType::UseTimeOk); }
    // A use ends in one of three dialogs: the plain result, the result with times, or the notice
    // that carries errors and the retry question.
    bool AnyResult() { return used().isOpen() || usedTime().isOpen() || notice().isOpen(); }

    // The use button's way: the check, then the confirmation's OK, run until a result shows.
    void UseThroughDialogs(int itemId) {
        // The check runs at once; the confirmation opens when it passes. Its OK is pressed after
        // the opening animation has ended.
        items().OnClickUseButton(itemId);
        ASSERT_TRUE(
            world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
        ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
        // The retry notice opens while isUsing is still true, so this wait does not end on it.
        // Tests that expect a retry press the buttons themselves.
        ASSERT_TRUE(world->RunUntil([&] { return AnyResult() && !items().isUsing(); }));
    }

    // Members are destroyed in reverse order: the world goes first, then the proxy it talks to,
    // then the server, and last the folder that holds their files. Keep this order when adding a
    // member.
    testing::TimerFolder folder{"item-use"};
    LocalServer server;
    std::unique_ptr<DroppingProxy> proxy;
    std::unique_ptr<HubWorld> world;
};

// One wait to be skipped, with all times in milliseconds: the wait and the part already elapsed
// before the use, then the interval and the carry-over expected on the server afterwards.
struct TimeSkipCase {
    const char* name;
    int wait;
    int elapsed;
    int serverIntervalAfter;
    int carryOverAfter;
};

class TimeItemServerTest : public ItemUseTest,
                           public ::testing::WithParamInterface<TimeSkipCase> {};

TEST_P(TimeItemServerTest, SkipsOnTheServersClockAndPostsTheNewStart) {
    const TimeSkipCase c = GetParam();
    world->OpenHub();
    Give(HourGlass, 1);
    WaitLeft(c.wait, c.elapsed);
    UseThroughDialogs(HourGlass);
    ASSERT_TRUE(usedTime().isOpen());
    // Element 2003 is the hourglass count. The one bought has been used up on the server, and
    // LocalCount below checks that the local record followed.
    EXPECT_EQ(ServerCount(2003), 0);
    EXPECT_NEAR(ServerCount(Interval), c.serverIntervalAfter, SlackMs);
    EXPECT_NEAR(ServerCount(CarryOver), c.carryOverAfter, SlackMs);
    EXPECT_EQ(LocalCount(HourGlass), 0);
    EXPECT_NEAR(world->store().timeData().carryOverTime, c.carryOverAfter, SlackMs);
    // The wait left is now counted from the use, on the server's clock.
    std::int64_t elapsed = -1;
    // The start value of -1 makes the lower bound fail if the callback never runs.
    auto keep = [&](std::int64_t value) { elapsed = value; };
    ASSERT_TRUE(world->Run(world->timer().CoGetServerElapsedMilliTime(keep)));
    EXPECT_GE(elapsed, 0);
    EXPECT_LT(elapsed, SlackMs);
    // The dialog shows the count and the wait before and after.
    EXPECT_EQ(usedTime().m_haveBefore->text(), "1");
    EXPECT_EQ(usedTime().m_haveAfter->text(), "0");
    // The texts are compared with each other and not with fixed strings, because the seconds shown
    // depend on how much server time passed.
    EXPECT_NE(usedTime().m_timeBefore->text(), usedTime().m_timeAfter->text());
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
}

// The hourglass skips one hour, 3'600'000 ms. In the first case 90'000 - 30'000 = 60'000 ms are
// left, so the wait drops to 0 and 3'600'000 - 60'000 = 3'540'000 is carried over. In the second
// the whole 10'000'000 is left, so 6'400'000 remains and nothing is carried over.
INSTANTIATE_TEST_SUITE_P(
    Waits, TimeItemServerTest,
    ::testing::Values(TimeSkipCase{"PastTheWait", 90'000, 30'000, 0, 3'540'000},
                      TimeSkipCase{"WithinTheWait", 10'000'000, 0, 6'400'000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemUseTest, RefusesBeforeTheConfirmationWhenTheItemCannotWork) {
    world->OpenHub();
    Give(BeastCharm, 1);
    Give(HumanCharm, 1);
    Give(HourGlass, 1);
    Give(DiruvoTicket, 1);
    world->store().itemData().list.push_back({99, 1});  // no table row
    world->store().itemData().list.push_back({4, 0});   // none held
    struct Refusal {
        const char* name;
        int itemId;
        int favorability;
        int progress;
        int wait;
        int diruvoEndings;
        int expected;
    };
    const int noEffect = static_cast<int>(Code::ItemUseNoEffect);
    // Human charms raise favourability and beast charms lower it, so each is refused at its own
    // end of the range: human at 100, beast at 0, while beast at 100 is usable. In the epilogue
    // both are refused even at 50. The ticket needs both endings, value 3; with value 1 it is
    // refused.
    const Refusal cases[] = {
        {"HumanItemAt100", HumanCharm, 100, 4, 0, 0, noEffect},
        {"BeastItemAt0", BeastCharm, 0, 4, 0, 0, noEffect},
        {"HumanItemInTheEpilogue", HumanCharm, 50, 37, 0, 0, noEffect},
        {"BeastItemInTheEpilogue", BeastCharm, 50, 37, 0, 0, noEffect},
        {"BeastItemAt100", BeastCharm, 100, 4, 0, 0, ItemController::Usable},
        {"TimeItemWithoutAWait", HourGlass, 50, 4, 0, 0, noEffect},
        {"TimeItemWithAWait", HourGlass, 50, 4, 60'000, 0, ItemController::Usable},
        {"TicketWithOneEnding", DiruvoTicket, 50, 4, 0, 1, noEffect},
        {"TicketWithBothEndings", DiruvoTicket, 50, 4, 0, 3, ItemController::Usable},
        {"NotInTheRecord", 77, 50, 4, 0, 0, static_cast<int>(Code::ItemNotRegist)},
        {"NoneHeld", 4, 50, 4, 0, 0, static_cast<int>(Code::ItemUseNotHave)},
        {"NoTableRow", 99, 50, 4, 0, 0, static_cast<int>(Code::ItemNotExistData)},
    };
    // Taken after the items were bought, because Give itself fetches the element list. The same
    // count at the end shows that no refusal reached the element API.
    const size_t calls = world->log.Count("Call WebAPI : " + server.origin() + "/element");
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets all four local values afresh, so nothing carries over from the case
        // before. The server is not told, since the check works from the local record.
        world->store().storyData().favorability = c.favorability;
        world->store().storyData().progress = c.progress;
        world->timer().SetIntervalTime(c.wait);
        world->store().unlockData().diruvo.ending = c.diruvoEndings;
        EXPECT_EQ(items().IsUseItem(c.itemId), c.expected);
        // A usable item is checked through IsUseItem alone: pressing its button would open the
        // confirmation and leave it in the way of the next case.
        if (c.expected == ItemController::Usable) continue;
        items().OnClickUseButton(c.itemId);
        // Half a second gives a confirmation time to appear, so that finding it closed means
        // something.
        world->Wait(0.5);
        EXPECT_FALSE(question().isOpen());
        ASSERT_TRUE(notice().isOpen());
        EXPECT_EQ(notice().m_title->text(), Japanese("Common-ItemUseErrorDialogTitle"));
        ASSERT_TRUE(world->events->SimulateClick(notice().m_okButton->gameObject()).ok());
        // The notice must be fully closed before the next case, or that case could take the old
        // notice for its own.
        ASSERT_TRUE(world->RunUntil([&] { return !notice().isOpen() && !notice().isAnimating(); }));
    }
    EXPECT_EQ(world->log.Count("Call WebAPI : " + server.origin() + "/element"), calls);
}

TEST_F(ItemUseTest, EachKindTakesEffectFromTheServersTotals) {
    world->OpenHub();
    Give(BeastCharm, 2);
    Give(HumanCharm, 1);
    Give(DiruvoTicket, 1);
    // Two below the limit of 100, while the human charm normally adds 5, as 50 to 55 in the retry
    // test shows. Here 2 is added on both sides.
    SetFavorability(98);

    // Near the limit the charm moves the balance only up to it.
    UseThroughDialogs(HumanCharm);
    ASSERT_TRUE(used().isOpen());
    EXPECT_EQ(ServerCount(Favorability), 100);
    EXPECT_EQ(world->store().storyData().favorability, 100);
    EXPECT_EQ(ServerCount(2002), 0);
    EXPECT_EQ(LocalCount(HumanCharm), 0);
    EXPECT_EQ(used().m_before->text(), "1");
    EXPECT_EQ(used().m_after->text(), "0");
    ASSERT_TRUE(world->events->SimulateClick(used().m_okButton->gameObject()).ok());
    // The result dialog has to be gone before the next use, because UseThroughDialogs would accept
    // a dialog left open as the new result.
    ASSERT_TRUE(world->RunUntil([&] { return !used().isOpen() && !used().isAnimating(); }));

    UseThroughDialogs(BeastCharm);
    ASSERT_TRUE(used().isOpen());
    // The beast charm takes a full step of 5 down from 100. Two were given, so one is left in the
    // local record.
    EXPECT_EQ(ServerCount(Favorability), 95);
    EXPECT_EQ(world->store().storyData().favorability, 95);
    EXPECT_EQ(LocalCount(BeastCharm), 1);
    ASSERT_TRUE(world->events->SimulateClick(used().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] { return !used().isOpen() && !used().isAnimating(); }));

    // The ticket is shown, not used up: it opens the after-story and sends nothing.
    world->store().unlockData().diruvo.ending = 3;
    // Counted after both charm uses, so a later difference could come from the ticket alone.
    const size_t adds = world->log.Count("ElementAddListAPI : Success");
    items().OnClickUseButton(DiruvoTicket);
    ASSERT_TRUE(world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
    ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
    // The ticket leads out of the hub instead of to a result dialog, which is why
    // UseThroughDialogs is not used for it.
    ASSERT_TRUE(world->RunUntil([&] { return world->IsLoaded("InGame"); }));
    EXPECT_EQ(world->log.Count("ElementAddListAPI : Success"), adds);
    EXPECT_EQ(ServerCount(2011), 1);
    EXPECT_EQ(LocalCount(DiruvoTicket), 1);
    EXPECT_TRUE(world->store().IsAfterEpilogue());
}

// The center panel of the item page's carousel.
ListItemParent& CenterPanel(HubWorld& world) {
    // The panels trade places as the carousel turns, so the centre one is searched for by position
    // at each call; a reference kept across a page turn may point at a side panel.
    for (int i = 0; i < 3; ++i) {
        auto* panel =
            world.Find(std::string(ItemPage) + "/List/ListItemParent" + std::to_string(i))
                ->GetComponent<ListItemParent>();
        if (panel->position() == CarouselPanel::Position::Center) return *panel;
    }
    ADD_FAILURE() << "no center panel";
    // The function must return a reference, so after recording the failure it hands back the first
    // panel and the caller can go on.
    return *world.Find(std::string(ItemPage) + "/List/ListItemParent0")
                ->GetComponent<ListItemParent>();
}

// Ids come in the order of the panel's entries, so comparing them checks the sorting as well as
// the contents.
std::vector<int> ShownIds(const ListItemParent& panel) {
    std::vector<int> ids;
    for (const CarouselEntry* entry : panel.entries()) ids.push_back(entry->itemId());
    return ids;
}

TEST_F(ItemUseTest, TheItemPageListsSixAPageAndDropsAnItemUsedUp) {
    world->OpenHub();
    // Seven different items at six a page make two pages, with item 7 alone on the second.
    for (int itemId = 1; itemId <= 7; ++itemId) Give(itemId, 1);
    // The middle of the range keeps the beast charm usable later on; at 0 it would be refused
    // before the confirmation.
    SetFavorability(50);
    ASSERT_TRUE(world->Click("OutGame/Canvas/Footer/ItemToggle").ok());
    // The page is ready when it is active, the page transition is over, the centre panel is filled
    // and no icon is still being created. The icon flag is static, so it covers all panels at
    // once.
    auto settled = [&] {
        return world->IsActive(ItemPage) && !world->transition().isAnimating() &&
               !CenterPanel(*world).isFilling() && !ListItemParent::m_bRunningCreateIcon;
    };
    ASSERT_TRUE(world->RunUntil(settled));
    world->Wait(0.5);
    auto& dots = *world->Find(std::string(ItemPage) + "/Dots")->GetComponent<ItemDotView>();
    ASSERT_EQ(dots.dots().size(), 2u);
    EXPECT_TRUE(dots.dots()[0]->isOn());
    EXPECT_EQ(ShownIds(CenterPanel(*world)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(world->IsActive(std::string(ItemPage) + "/LeftButton/Button"));
    ASSERT_TRUE(world->IsActive(std::string(ItemPage) + "/RightButton/Button"));

    ASSERT_TRUE(world->Click(std::string(ItemPage) + "/RightButton/Button").ok());
    ASSERT_TRUE(world->RunUntil(settled));
    world->Wait(0.5);
    // Pages are counted from 1, whereas the dots are indexed from 0: page 2 lights dots()[1].
    EXPECT_EQ(items().page(), 2);
    EXPECT_EQ(ShownIds(CenterPanel(*world)), (std::vector<int>{7}));
    EXPECT_TRUE(dots.dots()[1]->isOn());
    EXPECT_TRUE(world->IsActive(std::string(ItemPage) + "/LeftButton/Button"));
    EXPECT_FALSE(world->IsActive(std::string(ItemPage) + "/RightButton/Button"));
    ASSERT_TRUE(world->Click(std::string(ItemPage) + "/LeftButton/Button").ok());
    ASSERT_TRUE(world->RunUntil(settled));
    world->Wait(0.5);

    // The last charm, used from its entry: the entry goes at once and leaves its gap.
    const std::string charm = CenterPanel(*world).gameObject().path() + "/ListItem1/UseButton";
    ASSERT_TRUE(world->events->SimulateClick(charm).ok());
    ASSERT_TRUE(world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
    ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] { return used().isOpen() && !used().isAnimating(); }));
    ASSERT_TRUE(world->events->SimulateClick(used().m_okButton->gameObject()).ok());
    // Besides the dialog closing, the controller must have reset its chosen item to 0, which marks
    // the use as finished.
    ASSERT_TRUE(world->RunUntil([&] { return !used().isOpen() && items().useItem() == 0; }));
    // Item 7 is not pulled forward from the second page; five entries stay until the list is built
    // again.
    EXPECT_EQ(ShownIds(CenterPanel(*world)), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(CenterPanel(*world).gameObject().Find("ListItem1"), nullptr);

    // Shown again, the list is rebuilt: six items, one page.
    ASSERT_TRUE(world->Click("OutGame/Canvas/Footer/ShopToggle").ok());
    ASSERT_TRUE(world->RunUntil([&] { return !world->transition().isAnimating(); }));
    ASSERT_TRUE(world->Click("OutGame/Canvas/Footer/ItemToggle").ok());
    ASSERT_TRUE(world->RunUntil(settled));
    world->Wait(0.5);
    EXPECT_EQ(ShownIds(CenterPanel(*world)), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(dots.dots().size(), 1u);
    EXPECT_FALSE(world->IsActive(std::string(ItemPage) + "/RightButton/Button"));
}

// Draws the item page and each item dialog off screen at 1280x720 and saves them under the
// build folder (screens/items-*.png), so that a person can look at them.
class ItemScreensTest : public ItemUseTest {
protected:
    // The other tests draw no text; the pictures need a real font to be of use to a viewer.
    ItemScreensTest() : ItemUseTest(false, engine::ui::OffscreenTarget::Text::DefaultFont) {}

    void Shoot(const std::string& name) {
        // Gives running animations time to finish before the picture is taken.
        world->Wait(0.6);
        const base::Status saved = world->SaveScreenshot("items-" + name + ".png");
        ASSERT_TRUE(saved.ok()) << saved.error().message;
    }
    // The second half of UseThroughDialogs. Pressing the use button is left to the caller, so that
    // the open confirmation can be photographed first.
    void Confirm() {
        ASSERT_TRUE(
            world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
        ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
        ASSERT_TRUE(world->RunUntil([&] { return AnyResult() && !items().isUsing(); }));
    }
};

TEST_F(ItemScreensTest, ThePageAndEveryDialog) {
    world->OpenHub();
    // Clearing the local record is enough to bring up the empty page. Leaving for MyPage
    // afterwards lets the list be built anew, with the items given below, when the page is next
    // shown.
    world->store().itemData().list.clear();
    ASSERT_TRUE(world->Click("OutGame/Canvas/Footer/ItemToggle").ok());
    ASSERT_TRUE(world->RunUntil([&] { return world->IsActive(std::string(ItemPage) + "/Empty"); }));
    Shoot("empty");
    ASSERT_TRUE(world->Click("OutGame/Canvas/Footer/MyPageToggle").ok());
    ASSERT_TRUE(world->RunUntil([&] { return !world->transition().isAnimating(); }));
    for (int itemId = 1; itemId <= 7; ++itemId) Give(itemId, itemId == 3 ? 2 : 1);
    SetFavorability(50);
    // Two hours with 20 minutes gone leave 100 minutes, more than the hourglass skips, so its
    // dialog shows a wait still running: 40 minutes.
    WaitLeft(2 * 3600 * 1000, 20 * 60 * 1000);
    // The timer's busy indicator stays up for its second.
    world->Wait(1.5);
    const base::Status toggled = world->Click("OutGame/Canvas/Footer/ItemToggle");
    ASSERT_TRUE(toggled.ok()) << toggled.error().message;
    auto settled = [&] {
        return world->IsActive(ItemPage) && !world->transition().isAnimating() &&
               !ListItemParent::m_bRunningCreateIcon;
    };
    ASSERT_TRUE(world->RunUntil(settled));
    Shoot("page1");
    ASSERT_TRUE(world->Click(std::string(ItemPage) + "/RightButton/Button").ok());
    ASSERT_TRUE(world->RunUntil(settled));
    Shoot("page2");
    ASSERT_TRUE(world->Click(std::string(ItemPage) + "/LeftButton/Button").ok());
    ASSERT_TRUE(world->RunUntil(settled));

    items().OnClickUseButton(BeastCharm);
    ASSERT_TRUE(world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
    Shoot("confirm");
    Confirm();
    ASSERT_TRUE(used().isOpen());
    Shoot("success");
    ASSERT_TRUE(world->events->SimulateClick(used().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] { return !used().isOpen() && !used().isAnimating(); }));
    Shoot("after-use");

    items().OnClickUseButton(HourGlass);
    Confirm();
    ASSERT_TRUE(usedTime().isOpen());
    Shoot("time-success");
    ASSERT_TRUE(world->events->SimulateClick(usedTime().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] { return !usedTime().isOpen() && !usedTime().isAnimating(); }));

    // The charm towards a side already full: refused before the confirmation.
    world->store().storyData().favorability = 100;
    items().OnClickUseButton(HumanCharm);
    ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen() && !notice().isAnimating(); }));
    Shoot("error");
}

class ItemUseProxyTest : public ItemUseTest {
protected:
    ItemUseProxyTest() : ItemUseTest(true) {}
};

TEST_F(ItemUseProxyTest, AnAnswerLostAfterTheServerUsedTheItemIsRetriedWithoutASecondUse) {
    world->OpenHub();
    Give(HumanCharm, 2);
    SetFavorability(50);
    // The proxy's counts run from the start and include the posts made by the setup, so the checks
    // below compare against these readings.
    const int adds = proxy->Forwarded("POST", "/element");
    const size_t keysBefore = proxy->keys().size();
    // Armed after the setup calls, so that the answer dropped is the one to the use itself.
    proxy->DropAnswers("POST", "/element");
    items().OnClickUseButton(HumanCharm);
    ASSERT_TRUE(world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
    ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
    // The server has used it; the game heard nothing and offers the retry over its touch block.
    ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen() && !notice().isAnimating(); }));
    EXPECT_EQ(proxy->answersDropped(), 1);
    EXPECT_EQ(notice().m_title->text(), Japanese("Network-RetryDialogTitle"));
    // The use is still in progress while the retry is offered, so the item cannot be used again
    // from the page.
    EXPECT_TRUE(items().isUsing());
    ASSERT_TRUE(world->events->SimulateClick(notice().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] { return used().isOpen() && !items().isUsing(); }));

    // Both the first post and the retry reached the server. They carry the same key, which lets
    // the server count them as one use: the charms go from 2 to 1 and favourability from 50 to 55,
    // not to 0 and 60.
    EXPECT_EQ(proxy->Forwarded("POST", "/element"), adds + 2);
    const auto keys = proxy->keys();
    ASSERT_EQ(keys.size(), keysBefore + 2);
    EXPECT_EQ(keys[keysBefore], keys[keysBefore + 1]);
    EXPECT_EQ(ServerCount(2002), 1);
    EXPECT_EQ(ServerCount(Favorability), 55);
    EXPECT_EQ(LocalCount(HumanCharm), 1);
    EXPECT_EQ(world->store().storyData().favorability, 55);
    EXPECT_EQ(used().m_after->text(), "1");
}

TEST_F(ItemUseProxyTest, ARefusedStartDatePostIsSentAgainBeforeTheResultShows) {
    world->OpenHub();
    Give(HourGlass, 1);
    WaitLeft(90 * 60 * 1000, 10 * 60 * 1000);
    world->Wait(1.5);
    // Set after WaitLeft, which posts a start date of its own and would otherwise meet the
    // replaced answer. The non-zero result makes the game treat the post as refused.
    proxy->ReplaceAnswers("POST", "/core",
                          R"({"result": 10000000, "message": "maintenance", "server_at": ""})");
    items().OnClickUseButton(HourGlass);
    ASSERT_TRUE(world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
    ASSERT_TRUE(world->events->SimulateClick(question().m_okButton->gameObject()).ok());
    // The item is used on the server, but its new start date is not: no result yet, the retry.
    ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen() && !notice().isAnimating(); }));
    EXPECT_EQ(notice().m_title->text(), Japanese("Network-RetryDialogTitle"));
    // Showing the result now would announce a new wait while the server still counts from the old
    // start.
    EXPECT_FALSE(usedTime().isOpen());
    EXPECT_TRUE(items().isUsing());
    ASSERT_TRUE(world->events->SimulateClick(notice().m_okButton->gameObject()).ok());
    ASSERT_TRUE(world->RunUntil([&] { return usedTime().isOpen() && !items().isUsing(); }));

    // Twenty minutes are left, counted from the use.
    EXPECT_EQ(ServerCount(2003), 0);
    // 90 minutes less the 10 elapsed and the 60 skipped leave 20. The hourglass count of 0 and
    // this interval also show that the retry did not skip a second hour.
    EXPECT_NEAR(ServerCount(Interval), 20 * 60 * 1000, SlackMs);
    std::int64_t elapsed = -1;
    auto keep = [&](std::int64_t value) { elapsed = value; };
    ASSERT_TRUE(world->Run(world->timer().CoGetServerElapsedMilliTime(keep)));
    EXPECT_GE(elapsed, 0);
    EXPECT_LT(elapsed, SlackMs);
}

TEST_F(ItemUseProxyTest, ADoubleTapSendsOneUse) {
    world->OpenHub();
    Give(BeastCharm, 3);
    SetFavorability(50);
    const int adds = proxy->Forwarded("POST", "/element");
    // Two taps in a row before any frame runs; the steps after them expect a single confirmation.
    items().OnClickUseButton(BeastCharm);
    items().OnClickUseButton(BeastCharm);
    ASSERT_TRUE(world->RunUntil([&] { return question().isOpen() && !question().isAnimating(); }));
    // Invoke calls the button's listeners directly instead of simulating a pointer click, so the
    // second press reaches the handler whatever lies over the button.
    question().m_okButton->onClick.Invoke();
    question().m_okButton->onClick.Invoke();
    ASSERT_TRUE(world->RunUntil([&] { return items().isUsing(); }));
    // The touch block holds from the press until the answer is handled, and a use asked for
    // meanwhile is ignored.
    EXPECT_TRUE(BlockRaycastMask::instance()->isBlocking());
    items().UseItem(BeastCharm);
    ASSERT_TRUE(world->RunUntil([&] { return used().isOpen() && !items().isUsing(); }));
    // A second post sent late would still arrive within this second and be counted below.
    world->Wait(1.0);
    EXPECT_EQ(proxy->Forwarded("POST", "/element"), adds + 1);
    // Of three charms two are left on both sides, and favourability fell by a single step from 50
    // to 45.
    EXPECT_EQ(ServerCount(2001), 2);
    EXPECT_EQ(LocalCount(BeastCharm), 2);
    EXPECT_EQ(world->store().storyData().favorability, 45);
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
}

}  // namespace
}  // namespace game
