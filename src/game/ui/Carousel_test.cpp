/*
 * Drives the paged list with a small family of its own, whose ids and icon loads come from a
 * Source in the test. The fixture builds three TestPanels under one CarouselListView; tests change
 * the source, call the view and let frames run before they look at the panels' entries, roles and
 * positions. Further tests cover the page arithmetic, the scroll buttons and the page dots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/ui/CarouselButtonView.h"
#include "game/ui/CarouselEntry.h"
#include "game/ui/CarouselListView.h"
#include "game/ui/CarouselPages.h"
#include "game/ui/CarouselPanel.h"
#include "game/ui/ListDot.h"
#include "game/ui/ListDotView.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::testing::UiTestScene;
using Position = CarouselPanel::Position;

// How the test family's icons arrive.
enum class IconArrival { AtOnce, AfterFrames, Fails, Num };

// The list that the three panels show, owned by the fixture and read through pointers, so a test
// can change it between calls. A negative id stands for an entry without a table row.
struct Source {
    std::vector<int> ids;
    IconArrival arrival = IconArrival::AtOnce;
    int framesToLoad = 3;
    int loadsStarted = 0;
};

// Stands in for the resource loader and keeps the IconLoader contract: one of the two callbacks is
// called, once, before the routine ends.
engine::Routine CoLoadIcon(Source* source, std::function<void(engine::ui::Sprite)> onLoaded,
                           std::function<void()> onFailed) {
    // Counted before any wait, so the number includes loads that are still under way or get
    // stopped.
    ++source->loadsStarted;
    if (source->arrival == IconArrival::AfterFrames) {
        for (int i = 0; i < source->framesToLoad; ++i) co_await engine::NextFrame();
    }
    if (source->arrival == IconArrival::Fails) {
        onFailed();
    } else {
        // Even a successful load hands over an empty sprite, so no asset is needed.
        onLoaded({});
    }
}

// The smallest family that fills: it implements the four hooks and records the ids that its
// buttons hand over.
class TestPanel : public CarouselPanel {
public:
    // Static, as the panels of a family share it, and therefore also shared by the tests of one
    // process; the fixture resets it.
    static inline bool s_running = false;
    Source* m_source = nullptr;
    std::vector<int> clicked;

protected:
    bool& runningFlag() override { return s_running; }
    int SourceCount() const override { return static_cast<int>(m_source->ids.size()); }
    CarouselEntry* CreateEntry(int index) override {
        const int id = m_source->ids[static_cast<size_t>(index)];
        if (id < 0) return nullptr;  // no table row
        GameObject& object = gameObject().CreateChild("Entry" + std::to_string(id));
        auto& image = object.AddComponent<engine::ui::Image>();
        auto& entry = object.AddComponent<CarouselEntry>();
        entry.m_image = &image;
        entry.m_button = &object.AddComponent<engine::ui::Button>();
        entry.SetItemId(id);
        // Copied to a local so that the loader captures the source itself and not the panel.
        Source* source = m_source;
        entry.m_iconLoader = [source](std::string, std::function<void(engine::ui::Sprite)> ok,
                                      std::function<void()> failed) {
            return CoLoadIcon(source, std::move(ok), std::move(failed));
        };
        // Comes after the image and the loader are set: SetIcon blanks the one and starts the
        // other, and without a loader it would turn to ResourceLoader.
        entry.SetIcon("Icon" + std::to_string(id));
        return &entry;
    }
    void FinishEntry(CarouselEntry& entry, int) override {
        entry.SetAction([this](int id) { clicked.push_back(id); });
    }
};

// Builds the list with panels 0, 1 and 2 at left, centre and right. Nothing is filled until a test
// calls SetDisp.
class CarouselTest : public testing::Test {
protected:
    CarouselTest()
        : ui([this](engine::Scene&, GameObject& canvas) {
              GameObject& list = canvas.CreateChild("List");
              view = &list.AddComponent<CarouselListView>();
              const Position positions[] = {Position::Left, Position::Center, Position::Right};
              for (int i = 0; i < 3; ++i) {
                  GameObject& object = list.CreateChild("Panel" + std::to_string(i));
                  auto& panel = object.AddComponent<TestPanel>();
                  panel.m_source = &source;
                  panel.SetPosition(positions[i]);
                  view->m_parent[static_cast<size_t>(i)] = &panel;
              }
          }) {
        // A fill cut off in an earlier test could otherwise leave the flag set, and the panels
        // here would wait for it without end.
        TestPanel::s_running = false;
    }

    // Finds a panel by its role, since roles move between the panels with each page change.
    TestPanel& PanelAt(Position position) {
        for (CarouselPanel* panel : view->m_parent) {
            if (panel->position() == position) return static_cast<TestPanel&>(*panel);
        }
        // Records the failure without leaving the function, which must return a reference; the
        // first panel then serves so that the test can go on.
        ADD_FAILURE() << "no panel at " << static_cast<int>(position);
        return static_cast<TestPanel&>(*view->m_parent[0]);
    }
    static std::vector<int> Ids(const CarouselPanel& panel) {
        std::vector<int> ids;
        for (const CarouselEntry* entry : panel.entries()) ids.push_back(entry->itemId());
        return ids;
    }
    // Twice the 0.25 s of a slide, which leaves time for the fills as well.
    void Settle() { ui.player().RunFor(0.5); }

    Source source;
    CarouselListView* view = nullptr;
    // Declared last: its construction runs the builder, which sets `view`. Were `view` declared
    // after it, the nullptr initialiser would wipe that pointer.
    UiTestScene ui;
};

// On page 1 the centre fills from index 0, the right from 6, where only id 7 is left, and the left
// from -6, which yields nothing.
TEST_F(CarouselTest, SevenEntriesFillTheCentreAndTheNextPageThenSlide) {
    source.ids = {1, 2, 3, 4, 5, 6, 7};
    view->SetDisp(true, 1);
    Settle();
    EXPECT_EQ(Ids(PanelAt(Position::Center)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ids(PanelAt(Position::Right)), (std::vector<int>{7}));
    EXPECT_TRUE(Ids(PanelAt(Position::Left)).empty());

    // Kept as pointers because SetPage changes the roles at once, after which PanelAt would find
    // other panels.
    CarouselPanel* oldCenter = &PanelAt(Position::Center);
    CarouselPanel* oldRight = &PanelAt(Position::Right);
    view->SetPage(2);
    // Half of the slide puts the panel near x = (1700 + 6) / 2 = 853; the tolerance of 60 allows
    // for whole frames.
    ui.player().RunFor(CarouselPanel::MoveTime / 2);
    // Half-way through the slide.
    EXPECT_NEAR(oldRight->transform().anchoredPosition().x,
                (CarouselPanel::PosRight.x + CarouselPanel::PosCenter.x) / 2, 60.0f);
    Settle();
    EXPECT_EQ(oldRight->position(), Position::Center);
    EXPECT_EQ(oldRight->transform().anchoredPosition(), CarouselPanel::PosCenter);
    EXPECT_EQ(oldCenter->transform().anchoredPosition(), CarouselPanel::PosLeft);
    EXPECT_EQ(Ids(PanelAt(Position::Center)), (std::vector<int>{7}));
    EXPECT_EQ(Ids(PanelAt(Position::Left)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // The panel that jumped across holds page 3, which does not exist.
    EXPECT_EQ(PanelAt(Position::Right).transform().anchoredPosition(), CarouselPanel::PosRight);
    EXPECT_TRUE(Ids(PanelAt(Position::Right)).empty());

    // On the way back the left panel still holds ids 1 to 6 and just slides in, while the empty
    // right panel jumps to the left and finds nothing before page 1.
    view->SetPage(1);
    Settle();
    EXPECT_EQ(Ids(PanelAt(Position::Center)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ids(PanelAt(Position::Right)), (std::vector<int>{7}));
    EXPECT_TRUE(Ids(PanelAt(Position::Left)).empty());
}

// The null entry for -1 is left out of the list, so entries()[1] is id 9 although it comes from
// source index 2.
TEST_F(CarouselTest, EntriesWithoutARowAreSkippedAndButtonsHandTheirId) {
    source.ids = {4, -1, 9};
    view->SetDisp(true, 1);
    Settle();
    TestPanel& center = PanelAt(Position::Center);
    ASSERT_EQ(Ids(center), (std::vector<int>{4, 9}));
    center.entries()[1]->m_button->onClick.Invoke();
    EXPECT_EQ(center.clicked, (std::vector<int>{9}));
}

// A failed load has to end the wait for each icon; otherwise the fill would stop at the first
// entry and keep the flag.
TEST_F(CarouselTest, AFailedIconEndsItsWaitWithABlankIcon) {
    source.ids = {1, 2, 3};
    source.arrival = IconArrival::Fails;
    view->SetDisp(true, 1);
    Settle();
    const CarouselPanel& center = PanelAt(Position::Center);
    ASSERT_EQ(Ids(center), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(center.isFilling());
    EXPECT_FALSE(TestPanel::s_running);
    for (const CarouselEntry* entry : center.entries()) {
        EXPECT_EQ(entry->Image()->sprite().texture, nullptr);
        EXPECT_FALSE(entry->isIconLoading());
    }
}

// At page 1 the left panel has no index to show and loads nothing. With 30 frames an icon, a fill
// that holds the flag is still on its first one after 5 frames, hence a single started load.
TEST_F(CarouselTest, PanelsTakeTurnsAndAStoppedFillLetsTheOthersGo) {
    source.ids = {1, 2, 3, 4, 5, 6, 7};
    source.arrival = IconArrival::AfterFrames;
    source.framesToLoad = 30;
    view->SetDisp(true, 1);
    ui.player().RunFrames(5);
    // One panel loads; the others wait for the shared flag.
    EXPECT_EQ(source.loadsStarted, 1);
    EXPECT_TRUE(TestPanel::s_running);
    // Leaving the page stops every fill mid-way; the next visit is not kept waiting.
    view->StopRoutines();
    // Checked without running a frame, since StopRoutines frees the flag within the call.
    EXPECT_FALSE(TestPanel::s_running);
    source.arrival = IconArrival::AtOnce;
    view->SetDisp(true, 1);
    Settle();
    EXPECT_EQ(Ids(PanelAt(Position::Center)).size(), 6u);
    EXPECT_EQ(Ids(PanelAt(Position::Right)), (std::vector<int>{7}));
}

// Covers the way through OnDestroy, where nobody calls StopRoutines first.
TEST_F(CarouselTest, ADestroyedPanelThatWasFillingFreesTheFlag) {
    source.ids = {1, 2};
    source.arrival = IconArrival::AfterFrames;
    source.framesToLoad = 30;
    view->SetDisp(true, 1);
    ui.player().RunFrames(2);
    ASSERT_TRUE(TestPanel::s_running);
    GameObject::Destroy(&ui.Find("Canvas/List"));
    // Gives the destruction frames to take effect. The static flag can be read afterwards, whereas
    // the panels cannot.
    ui.player().RunFrames(2);
    EXPECT_FALSE(TestPanel::s_running);
}

// Switching off the parent makes the panels inactive in the hierarchy, so CreateItem only reserves
// the page and OnEnable starts the fill later.
TEST_F(CarouselTest, AnInactivePanelFillsWhenItBecomesActive) {
    source.ids = {1, 2, 3};
    GameObject& list = ui.Find("Canvas/List");
    list.SetActive(false);
    view->SetDisp(true, 1);
    EXPECT_EQ(PanelAt(Position::Center).reservedCreatePage(), 1);
    Settle();
    EXPECT_TRUE(Ids(PanelAt(Position::Center)).empty());
    list.SetActive(true);
    Settle();
    EXPECT_EQ(Ids(PanelAt(Position::Center)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PanelAt(Position::Center).reservedCreatePage(), -1);
}

TEST_F(CarouselTest, HidingEmptiesEveryPanel) {
    source.ids = {1, 2, 3, 4, 5, 6, 7};
    view->SetDisp(true, 1);
    Settle();
    view->SetDisp(false, 1);
    // The entry lists are empty at once; the frame is for the destroyed child objects, which
    // childCount would otherwise still find.
    ui.player().RunFrames(1);
    for (CarouselPanel* panel : view->m_parent) {
        EXPECT_TRUE(panel->entries().empty());
        EXPECT_EQ(panel->gameObject().childCount(), 0u);
    }
}

struct PagesCase {
    int count;
    int pages;
};

class PageCountTest : public testing::TestWithParam<PagesCase> {};

TEST_P(PageCountTest, CountsSixAPageAndOneForNone) {
    EXPECT_EQ(carousel::PageCount(GetParam().count), GetParam().pages);
}

// The counts lie on both sides of each page edge: 6 gives 5 / 6 + 1 = 1 and 7 gives 6 / 6 + 1 = 2.
// For 0, -1 / 6 truncates to 0, so one page remains.
INSTANTIATE_TEST_SUITE_P(Counts, PageCountTest,
                         testing::Values(PagesCase{0, 1}, PagesCase{1, 1}, PagesCase{6, 1},
                                         PagesCase{7, 2}, PagesCase{12, 2}, PagesCase{13, 3}));

struct ButtonCase {
    int count;
    int page;
    bool left;
    bool right;
};

class ScrollButtonTest : public testing::TestWithParam<ButtonCase> {};

// The button sits on a child of the view's object, so hiding it leaves the view itself active and
// the two states can be read separately.
TEST_P(ScrollButtonTest, ShowsOnlyTowardsAnExistingPage) {
    const ButtonCase c = GetParam();
    UiTestScene ui([](engine::Scene&, GameObject& canvas) {
        for (const char* name : {"Left", "Right"}) {
            GameObject& holder = canvas.CreateChild(name);
            auto& view = holder.AddComponent<CarouselButtonView>();
            view.m_button = &holder.CreateChild("Button").AddComponent<engine::ui::Button>();
            view.m_direction = std::string(name) == "Left" ? CarouselButtonView::Direction::Left
                                                           : CarouselButtonView::Direction::Right;
        }
    });
    for (const char* name : {"Left", "Right"}) {
        ui.Find(std::string("Canvas/") + name)
            .GetComponent<CarouselButtonView>()
            ->SetPage(c.page, c.count);
    }
    EXPECT_EQ(ui.Find("Canvas/Left/Button").activeSelf(), c.left);
    EXPECT_EQ(ui.Find("Canvas/Right/Button").activeSelf(), c.right);
}

// With 13 entries on page 2, (13 - 1) / 6 = 2 reaches the page, so a third one exists and both
// buttons show. With 7 entries the result is 1, so page 2 is the last.
INSTANTIATE_TEST_SUITE_P(Pages, ScrollButtonTest,
                         testing::Values(ButtonCase{0, 1, false, false},
                                         ButtonCase{6, 1, false, false},
                                         ButtonCase{7, 1, false, true},
                                         ButtonCase{7, 2, true, false},
                                         ButtonCase{13, 2, true, true}));

// Supplies a template that makes each dot a 20 by 20 panel with a ListDot, so no prepared scene
// objects are needed.
class ListDotViewTest : public testing::Test {
protected:
    ListDotViewTest()
        : ui([this](engine::Scene&, GameObject& canvas) {
              dots = &canvas.CreateChild("Dots").AddComponent<ListDotView>();
              dots->m_dotTemplate = [](GameObject& parent, const std::string& name) {
                  GameObject& dot = UiTestScene::AddPanel(parent, name, {0, 0}, {20, 20});
                  return &dot.AddComponent<ListDot>();
              };
          }) {}

    // Follows the order of the dot list, so the first value belongs to page 1.
    std::vector<bool> States() {
        std::vector<bool> on;
        for (const ListDot* dot : dots->dots()) on.push_back(dot->isOn());
        return on;
    }

    ListDotView* dots = nullptr;
    UiTestScene ui;
};

// Seven entries need two pages and so two dots. Page 1 lights the first in the list, which is the
// one made last.
TEST_F(ListDotViewTest, OneDotPerPageAndThePageLightsItsOwn) {
    dots->Create(carousel::PageCount(7));
    ASSERT_EQ(dots->dots().size(), 2u);
    // Each new dot goes to the front; the list's first dot stands leftmost.
    EXPECT_EQ(dots->dots()[0]->gameObject().name(), "ListDot2");
    EXPECT_LT(dots->dots()[0]->transform().anchoredPosition().x,
              dots->dots()[1]->transform().anchoredPosition().x);
    dots->SetPage(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false}));
    dots->SetPage(2);
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
    // Outside the dots: nothing changes.
    dots->SetPage(3);
    dots->SetPage(0);
    EXPECT_EQ(States(), (std::vector<bool>{false, true}));
    // An empty list still has one page, so the two dots give way to one; the frame lets the old
    // objects go before the children are counted.
    dots->Create(carousel::PageCount(0));
    ui.player().RunFrames(1);
    EXPECT_EQ(dots->dots().size(), 1u);
    EXPECT_EQ(ui.Find("Canvas/Dots").childCount(), 1u);
}

}  // namespace
}  // namespace game
