// The hub on its own (no server joined): what it shows by hour, by story position and by form,
// the idle line, the after-story tutorials and every page transition.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/hub/BGView.h"
#include "game/hub/CharacterTextController.h"
#include "game/hub/FooterToggleView.h"
#include "game/testing/HubTesting.h"
#include "game/hub/OutGameUIPage.h"
#include "game/hub/ProgressView.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/TutorialController.h"

namespace game {
namespace {

using testing::HubTestTime;
using testing::HubWorld;
using CharaId = AppDefine::CharaId;
using CharaState = AppDefine::CharaState;
using PageType = OutGameUITransitionController::PageType;

// The trailing slash lets a test append the path of a child. Callers wrap it in std::string first,
// because two plain character pointers cannot be joined with +.
constexpr const char* MyPage = "OutGame/Canvas/Pages/MyPage/";

// Takes the expected wording from the text table, so the tests name keys and not sentences. A key
// without a text gives "<no KEY>", so a failed comparison shows which key was asked for instead of
// throwing.
std::string Japanese(const std::string& key) {
    return External::TextTableManager::instance()->GetText(key).value_or("<no " + key + ">");
}

// A hub for a player on Rudizu's route in Human form who has had the first-visit tutorial.
class HubScreenTest : public ::testing::Test {
protected:
    // The order matters: the defaults are written first, `prepare` can then override them, and the
    // hub opens last so that it starts from the finished save data. The tutorial flag keeps the
    // first-visit tutorial from opening over the page. The null argument is the server, so the
    // world runs offline.
    void Open(base::Ticks start = testing::HubTestStart,
              const std::function<void(UserDataManager&)>& prepare = {}) {
        world = std::make_unique<HubWorld>(folder.path(), nullptr, start);
        UserDataManager& store = world->store();
        store.storyData().charaId = CharaId::Rudizu;
        store.storyData().progress = 3;
        store.configData().charaState = CharaState::Human;
        store.unlockData().tutorial = static_cast<int>(AppDefine::TutorialFlag::MyPage);
        if (prepare) prepare(store);
        world->OpenHub();
    }

    // Reads the label in the scene, so a test checks the wording the player sees and not just the
    // id the controller holds.
    std::string Speech() { return world->TextAt(std::string(MyPage) + "Speech/Text"); }
    bool BubbleShown() { return world->IsActive(std::string(MyPage) + "Speech"); }
    TutorialController& tutorial() {
        return *world->Find("OutGame/Canvas")->GetComponent<TutorialController>();
    }

    // Declared before `world` so that it is destroyed after it. A test that builds a second world
    // on this folder reads back what the first one saved.
    testing::TimerFolder folder{"hub-screen"};
    std::unique_ptr<HubWorld> world;
};

// A start time and what the hub must make of it. `speechId` is used twice: it ends both the text
// key and the voice name.
struct HourCase {
    int hour, minute, speechId;
    BGView::TimeZone zone;
};

class HubHourTest : public HubScreenTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(HubHourTest, SpeechVoiceAndBackgroundFollowTheSameHours) {
    const HourCase c = GetParam();
    Open(HubTestTime(c.hour, c.minute));
    EXPECT_EQ(world->hub().SpeachId(), c.speechId);
    // The key is 22, two zeros and the id, so id 3 gives MyPageSpeech-22003. The number of zeros
    // is fixed, which suits one-digit ids only.
    EXPECT_EQ(Speech(), Japanese("MyPageSpeech-22" + std::string(2, '0') +
                                 std::to_string(c.speechId)));
    EXPECT_TRUE(BubbleShown());
    auto* bg = world->Find("OutGame/Canvas/Background")->GetComponent<BGView>();
    // The time zone is already chosen when Open returns, but the picture arrives later: `shownKey`
    // stays empty until then, so the test runs the world on before comparing it.
    EXPECT_EQ(bg->myPageBgTimeZone(), c.zone);
    ASSERT_TRUE(world->RunUntil([&] { return !bg->shownKey().empty(); }, 5.0));
    EXPECT_EQ(bg->shownKey(), BGView::PictureKey(c.zone));
    // The my page's voice on arrival is the one of the same part of the day.
    auto* toggle = world->Find("OutGame/Canvas/Footer/MyPageToggle")->GetComponent<FooterToggleView>();
    EXPECT_EQ(toggle->lastVoice(), "Voice_Rudizu_MyPage_" + std::to_string(c.speechId));
}

// The cases sit on both sides of the changes at 5:00, 15:00 and 18:00, one minute apart, so a
// comparison that is off by one fails. Night spans midnight: 4:59 and 18:00 both expect id 3.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, HubHourTest,
    ::testing::Values(HourCase{4, 59, 3, BGView::TimeZone::Night},
                      HourCase{5, 0, 1, BGView::TimeZone::Noon},
                      HourCase{14, 59, 1, BGView::TimeZone::Noon},
                      HourCase{15, 0, 2, BGView::TimeZone::Evening},
                      HourCase{17, 59, 2, BGView::TimeZone::Evening},
                      HourCase{18, 0, 3, BGView::TimeZone::Night}),
    [](const auto& info) {
        // Builds the case name from hour * 100 + minute: 4:59 becomes At459 and 5:00 becomes
        // At500. The names must differ within the suite.
        return "At" + std::to_string(info.param.hour * 100 + info.param.minute);
    });

TEST_F(HubScreenTest, SaysTheIdleLineAfterAMinuteOncePerVisit) {
    Open();
    // Keeps the line shown on arrival as the reference, so the test does not depend on which part
    // of the day the start time falls in.
    const std::string dayLine = Speech();
    // 59 seconds must change nothing; the further 1.5 bring the visit to 60.5 seconds, just past
    // the minute.
    world->Wait(59.0);
    EXPECT_EQ(Speech(), dayLine);
    world->Wait(1.5);
    EXPECT_EQ(world->hub().SpeachId(), OutGameController::LEAVING_SPEACH_ID);
    EXPECT_EQ(Speech(), Japanese("MyPageSpeech-22004"));
    EXPECT_EQ(world->log.Count("Voice : Voice_Rudizu_MyPage_4"), 1u);
    // Staying on does not say it again.
    world->Wait(130.0);
    // The 130 seconds cover two more full minutes, so a timer that started again after speaking
    // would have raised this count.
    EXPECT_EQ(world->log.Count("Voice : Voice_Rudizu_MyPage_4"), 1u);

    // A new visit starts with the line of the hour and counts its own minute.
    world->transition().Request(PageType::Album);
    // The move to the album has to finish before the next request, so that the return to the my
    // page counts as a visit of its own.
    ASSERT_TRUE(world->RunUntil([&] { return !world->transition().isAnimating(); }));
    world->transition().Request(PageType::MyPage);
    ASSERT_TRUE(world->RunUntil([&] { return !world->transition().isAnimating(); }));
    EXPECT_EQ(Speech(), dayLine);
    world->Wait(61.0);
    EXPECT_EQ(Speech(), Japanese("MyPageSpeech-22004"));
    // The log runs on across both visits, so two entries mean one for each visit.
    EXPECT_EQ(world->log.Count("Voice : Voice_Rudizu_MyPage_4"), 2u);
}

// One story position with the text and the icons expected for it. In the numbered cases the
// chapter is (progress + 1) / 2: 4 gives chapter 2 and 5 gives chapter 3. Odd positions take the
// "Former" text and even ones the "Latter" text.
struct ProgressCase {
    int progress;
    const char* textKey;
    int chapter;  // the format's number; 0 for a fixed text
    int full, half;
};

class HubProgressTest : public HubScreenTest,
                        public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(HubProgressTest, ShowsTheChapterAndItsIcons) {
    const ProgressCase c = GetParam();
    // The lambda runs inside Open, before the hub is built, so `c` can be captured by reference
    // and the progress replaces the fixture's 3.
    Open(testing::HubTestStart, [&](UserDataManager& store) {
        store.storyData().progress = c.progress;
        store.storyData().favorability = 40;  // a Beast ending at 35 and 36
    });
    std::string expected = Japanese(c.textKey);
    // Only the chapter texts hold a place for a number; the prologue and ending texts are compared
    // as they stand.
    if (c.chapter > 0) expected = External::StringFormat::Format(expected, c.chapter);
    EXPECT_EQ(world->TextAt(std::string(MyPage) + "Status/Route/StoryNum"), expected);
    auto* view = world->Find(std::string(MyPage) + "Status/Progress")->GetComponent<ProgressView>();
    // Counts the icons by texture identity: sprite 2 is the full icon and sprite 1 the half one,
    // and an icon with another texture adds to neither count. The null check comes first because a
    // null texture would match a sprite that had none either.
    int full = 0, half = 0;
    for (auto* icon : view->m_icons) {
        const auto& texture = icon->sprite().texture;
        ASSERT_NE(texture, nullptr);
        if (texture == view->m_progressSprites[2].texture) ++full;
        if (texture == view->m_progressSprites[1].texture) ++half;
    }
    EXPECT_EQ(full, c.full);
    EXPECT_EQ(half, c.half);
}

// Covers the prologue, both halves of a chapter, an ending and the position after the endings. At
// 5 the first icon is full and the next is half. At 37 the text is the prologue's again while nine
// full icons and a half one remain.
INSTANTIATE_TEST_SUITE_P(
    Positions, HubProgressTest,
    ::testing::Values(ProgressCase{0, "Common-StoryNumPrologue", 0, 0, 0},
                      ProgressCase{1, "Common-StoryNumFormatFormer", 1, 0, 1},
                      ProgressCase{4, "Common-StoryNumFormatLatter", 2, 1, 0},
                      ProgressCase{5, "Common-StoryNumFormatFormer", 3, 1, 1},
                      ProgressCase{35, "Common-StoryNumEndingBeast", 0, 9, 0},
                      ProgressCase{37, "Common-StoryNumPrologue", 0, 9, 1}),
    [](const auto& info) { return "Progress" + std::to_string(info.param.progress); });

// `endings` is a bit set: 1 is one ending and 3 is both. `opened` is also the index of the
// expected picture in the tutorial's image list.
struct AfterStoryCase {
    const char* name;
    int endings;      // the ending set of Rudizu
    bool ticket;      // the player holds Rudizu's after-story ticket
    int opened;       // the tutorial type opened, -1 for none
};

class HubAfterStoryTest : public HubScreenTest,
                          public ::testing::WithParamInterface<AfterStoryCase> {};

TEST_P(HubAfterStoryTest, OpensTheTutorialOfTheEndingsSeen) {
    const AfterStoryCase c = GetParam();
    Open(testing::HubTestStart, [&](UserDataManager& store) {
        store.unlockData().rudizu.ending = c.endings;
        // This flag makes the hub consider an after-story tutorial on opening.
        store.SetIsAfterEnding(true);
        // Item 6, held once, is the ticket. It has to be in the list before the hub opens.
        if (c.ticket) store.itemData().list.push_back({6, 1});
    });
    world->Wait(0.5);
    // The flag is used up in every case, also when no tutorial opens, so the next visit does not
    // consider it again.
    EXPECT_FALSE(world->store().IsAfterEnding());
    if (c.opened < 0) {
        EXPECT_FALSE(tutorial().isOpen());
        return;
    }
    ASSERT_TRUE(tutorial().isOpen());
    // The controller is asked for no type; the picture on screen tells which tutorial opened.
    EXPECT_EQ(tutorial().m_targetImage->sprite().texture,
              tutorial().m_tutorialImage[static_cast<size_t>(c.opened)].texture);
}

// TicketHeld has the same endings as BothEndings, so the ticket alone accounts for the tutorial
// staying closed.
INSTANTIATE_TEST_SUITE_P(
    Endings, HubAfterStoryTest,
    ::testing::Values(AfterStoryCase{"OneEnding", 1, false, 1},
                      AfterStoryCase{"BothEndings", 3, false, 2},
                      AfterStoryCase{"NoEnding", 0, false, -1},
                      AfterStoryCase{"TicketHeld", 3, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubScreenTest, FormSwitchIsSavedRestoredAndRefreshesTheLine) {
    Open();
    const std::string humanKey = world->hub().pictures().displayedKey();
    EXPECT_EQ(humanKey, "Chara_Rudizu_Human_MyPage_01");
    // The click starts the switch, but the new picture is not there at once, so the test waits for
    // its key before reading the form and the line.
    ASSERT_TRUE(world->Click(std::string(MyPage) + "ChangeButton").ok());
    ASSERT_TRUE(world->RunUntil([&] {
        return world->hub().pictures().displayedKey() == "Chara_Rudizu_Beast_MyPage_01";
    }));
    EXPECT_EQ(world->store().configData().charaState, CharaState::Beast);
    // The line of the Beast form, not the one the Human form said.
    EXPECT_EQ(Speech(), Japanese("MyPageSpeech-21001"));

    // The next run shows the Beast form again, without anyone setting it.
    world.reset();
    // The first world is destroyed beforehand: the assignment alone would build the second one
    // while the first was still alive on the same folder.
    world = std::make_unique<HubWorld>(folder.path(), nullptr);
    world->store().storyData().charaId = CharaId::Rudizu;
    world->store().unlockData().tutorial = 1;
    // Checked before the hub opens, so the Beast form must come from the saved data. The route and
    // the tutorial flag are set by hand above, the form is not.
    EXPECT_EQ(world->store().configData().charaState, CharaState::Beast);
    world->OpenHub();
    EXPECT_EQ(world->hub().pictures().displayedKey(), "Chara_Rudizu_Beast_MyPage_01");
}

// The fixture stores the Human form, so one press switches to Beast. As no character is chosen,
// the same press also stores Diruvo as the character.
TEST_F(HubScreenTest, FormSwitchWithNoCharacterChosenShowsDiruvosBeastForm) {
    Open(testing::HubTestStart, [](UserDataManager& store) {
        store.storyData().charaId = CharaId::None;
    });
    EXPECT_FALSE(BubbleShown());
    ASSERT_TRUE(world->Click(std::string(MyPage) + "ChangeButton").ok());
    ASSERT_TRUE(world->RunUntil([&] { return world->hub().pictures().isDisplayed(); }));
    EXPECT_EQ(world->store().storyData().charaId, CharaId::Diruvo);
    EXPECT_EQ(world->hub().pictures().displayedKey(), "Chara_Diruvo_Beast_MyPage_01");
    EXPECT_TRUE(BubbleShown());
}

TEST_F(HubScreenTest, TheBubbleShowsOnlyWithThePicture) {
    // Built by hand because Open returns with the picture already up, while this test needs the
    // moment between the hub being ready and its picture appearing.
    world = std::make_unique<HubWorld>(folder.path(), nullptr);
    world->store().storyData().charaId = CharaId::Zaz;
    world->store().unlockData().tutorial = 1;
    SystemController::instance()->GotoOutGame(SystemController::instance()->CoUnloadCurrentScene());
    // The scene test stands first in the condition, so the hub is not asked for before its scene
    // is loaded.
    ASSERT_TRUE(world->RunUntil([&] { return world->IsLoaded("OutGame") && world->hub().isReady(); }));
    EXPECT_FALSE(world->hub().pictures().isDisplayed());
    EXPECT_FALSE(BubbleShown());
    ASSERT_TRUE(world->RunUntil([&] { return world->hub().pictures().isDisplayed(); }));
    EXPECT_TRUE(BubbleShown());
    EXPECT_FALSE(Speech().empty());
}

TEST_F(HubScreenTest, ACharacterOutsideTheRouteShowsNone) {
    Open(testing::HubTestStart, [](UserDataManager& store) {
        // A value that none of the named characters has. The hub writes None back to the store and
        // logs it once, instead of looking for a picture.
        store.storyData().charaId = static_cast<CharaId>(7);
    });
    EXPECT_FALSE(world->hub().pictures().isDisplayed());
    EXPECT_FALSE(BubbleShown());
    EXPECT_EQ(world->store().storyData().charaId, CharaId::None);
    EXPECT_EQ(world->log.Count("is none of the three"), 1u);
}

TEST_F(HubScreenTest, AfterStoryStartsOnlyForOneOfTheThree) {
    Open();
    // The refused call comes first. It must leave the epilogue flag unset, or the check of that
    // flag at the end would prove nothing about the accepted call.
    world->hub().OnCallAfterStoryStart(static_cast<CharaId>(7));
    world->Wait(1.0);
    EXPECT_FALSE(world->IsLoaded("InGame"));
    EXPECT_FALSE(world->store().IsAfterEpilogue());
    EXPECT_EQ(world->log.Count("AfterStory Start : no character 7"), 1u);

    world->hub().OnCallAfterStoryStart(CharaId::Rudizu);
    // Waits for both halves of the scene change: the story is loaded and the hub is gone.
    ASSERT_TRUE(world->RunUntil([&] { return world->IsLoaded("InGame") && !world->IsLoaded("OutGame"); }));
    EXPECT_EQ(world->store().startStoryLabel(), "Rudizu020");
    EXPECT_TRUE(world->store().IsAfterEpilogue());
}

TEST_F(HubScreenTest, TimeAwayCountsTowardsTheWaitShownOnTheMyPage) {
    Open(testing::HubTestStart, [](UserDataManager& store) {
        // A wait of two hours in milliseconds, 7,200,000, that starts at the hub's start time.
        store.timeData() = {2 * 3600 * 1000, 0, testing::HubTestStart, 0};
    });
    const double before = world->timer().intervalTime();
    world->Away(3600.0);
    world->Wait(0.1);
    // Away takes seconds while the timer holds milliseconds, hence the factor. The tolerance
    // covers the time that passes while the test itself runs.
    EXPECT_NEAR(world->timer().intervalTime(), before - 3600.0 * 1000, 500.0);
    // A little under one hour is left. Only hours and minutes are compared, so the seconds on the
    // label do not matter.
    EXPECT_EQ(world->TextAt(std::string(MyPage) + "Status/Timer/Time").substr(0, 5), "00:59");

    // While an operation holds the return (a web page over the game), the time away waits.
    world->timer().SetIsConnectResume(false);
    world->Away(1800.0);
    world->Wait(0.1);
    // The expected value is still the one after the first hour: the 1800 seconds are held back,
    // not lost.
    EXPECT_NEAR(world->timer().intervalTime(), before - 3600.0 * 1000, 1000.0);
    EXPECT_TRUE(world->timer().isConnectWait());
    world->timer().ReleaseConnectResume();
    world->Wait(0.1);
    // After the release both absences count: 3600 + 1800 = 5400 seconds, which leaves about half
    // an hour of the two.
    EXPECT_NEAR(world->timer().intervalTime(), before - 5400.0 * 1000, 1000.0);
}

// ---- Page transitions ----

struct TransitionCase {
    const char* name;
    std::vector<PageType> route;  // pages requested one after the other
};

// Each case is a route that starts on the my page, where Open leaves the player.
class HubTransitionTest : public HubScreenTest,
                          public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(HubTransitionTest, ReachesEveryPageWithTouchesFreeAfterwards) {
    Open();
    OutGameUITransitionController& transition = world->transition();
    for (PageType target : GetParam().route) {
        transition.Request(target);
        // The target page, the transition and the fade are awaited together, because the checks
        // below need all three at rest.
        ASSERT_TRUE(world->RunUntil([&] {
            return !transition.isAnimating() && !Fade::instance()->isRunning &&
                   transition.dispPage() == target;
        }));
        // Pages are indexed by their PageType value. Every page is checked, so one that was left
        // active behind the target is found too.
        for (int i = 0; i < static_cast<int>(PageType::Num); ++i) {
            const OutGameUIPage* page = transition.m_pageRoot[static_cast<size_t>(i)];
            EXPECT_EQ(page->isActive(), i == static_cast<int>(target)) << "page " << i;
        }
        const OutGameUIPage* shown = transition.m_pageRoot[static_cast<size_t>(target)];
        // A slide must end at exactly 0 and a fade at full alpha. A page that stops short of
        // either would look displaced or stay see-through.
        EXPECT_FLOAT_EQ(shown->positionX(), 0.0f);
        EXPECT_FLOAT_EQ(shown->alpha(), 1.0f);
        EXPECT_TRUE(shown->interactable());
        EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
        const float footerY =
            world->Find("OutGame/Canvas/Footer")->transform().anchoredPosition().y;
        // The profile page moves the footer 150 down; any other page must bring it back to 0.
        EXPECT_FLOAT_EQ(footerY, target == PageType::Profile ? -150.0f : 0.0f);
    }
    // Touches reach the pages again: a footer toggle takes the player home.
    if (transition.currentPage() == PageType::Profile) {
        // The footer is moved away on the profile page, so the way back is that page's own close
        // button. Both branches lead to the character selection.
        ASSERT_TRUE(world->Click("OutGame/Canvas/Pages/Profile/Close").ok());
    } else {
        ASSERT_TRUE(world->Click("OutGame/Canvas/Footer/CharacterSelectToggle").ok());
    }
    ASSERT_TRUE(world->RunUntil([&] {
        return !transition.isAnimating() && transition.dispPage() == PageType::CharacterSelect;
    }));
}

// The routes cover fades, slides in both directions and the profile page. EveryPage visits all
// seven pages and ends on Option, so it also leaves the my page a second time.
INSTANTIATE_TEST_SUITE_P(
    Routes, HubTransitionTest,
    ::testing::Values(
        TransitionCase{"FadesFromAndToMyPage", {PageType::Album, PageType::MyPage}},
        TransitionCase{"SlidesBothWays", {PageType::Album, PageType::Shop, PageType::Album}},
        TransitionCase{"ProfileAndBack",
                       {PageType::CharacterSelect, PageType::Profile, PageType::CharacterSelect}},
        TransitionCase{"EveryPage",
                       {PageType::Option, PageType::Item, PageType::Shop, PageType::CharacterSelect,
                        PageType::Profile, PageType::Album, PageType::MyPage, PageType::Option}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubScreenTest, ASlideWhoseCurveEndsBelowOneStillEnds) {
    Open();
    OutGameUITransitionController& transition = world->transition();
    // The last key is at time 0.3 with the value 0.8, so the curve never reaches 1. A slide that
    // ended on the value would run forever; it has to end on the time.
    transition.m_setting.m_curve = {{0.0f, 0.0f}, {0.3f, 0.8f}};
    // From the my page this is a fade. It leads to the album, from where the move to the shop is a
    // slide that uses the curve.
    transition.Request(PageType::Album);
    ASSERT_TRUE(world->RunUntil([&] { return !transition.isAnimating(); }));
    transition.Request(PageType::Shop);
    world->Wait(1.0);
    EXPECT_FALSE(transition.isAnimating());
    // The page must stand at exactly 0 and not where the curve's 0.8 would leave it.
    EXPECT_FLOAT_EQ(transition.m_pageRoot[static_cast<size_t>(PageType::Shop)]->positionX(), 0.0f);
    EXPECT_FALSE(transition.m_pageRoot[static_cast<size_t>(PageType::Album)]->isActive());
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
}

TEST_F(HubScreenTest, RequestsOfNoPageAndOfThePageShownChangeNothing) {
    Open();
    OutGameUITransitionController& transition = world->transition();
    // Opening the hub may already have logged voices, so the test compares with this count and not
    // with zero.
    const size_t voices = world->log.Count("Voice : ");
    transition.Request(PageType::None);
    transition.Request(PageType::Num);
    transition.Request(PageType::MyPage);
    world->Wait(0.5);
    EXPECT_EQ(transition.currentPage(), PageType::MyPage);
    EXPECT_FALSE(Fade::instance()->isRunning);
    EXPECT_EQ(world->log.Count("Voice : "), voices);
    // None and Num are logged, one entry each. The request for the page already shown is ignored
    // without an entry.
    EXPECT_EQ(world->log.Count("OutGameUITransition: no page"), 2u);
}

TEST_F(HubScreenTest, ALoopingStoryEffectDoesNotHoldTouches) {
    Open();
    auto* particles = world->Find(std::string(MyPage) + "Status/StoryStart/Effect")
                          ->GetComponent<engine::ui::ParticleSystem>();
    // A looping effect never finishes by itself, so a press that waited for its end would keep
    // touches blocked.
    particles->settings().loop = true;
    // A wait is still running, so the press ends in the interval dialog.
    world->timer().SetIntervalTime(60'000.0);
    ASSERT_TRUE(world->Click(std::string(MyPage) + "Status/StoryStart").ok());
    world->Wait(2.0);
    EXPECT_FALSE(BlockRaycastMask::instance()->isBlocking());
    // The log entry shows that the press got as far as the wait check and was not simply
    // swallowed.
    EXPECT_EQ(world->log.Count("Remain IntervalTime! : "), 1u);
}

}  // namespace
}  // namespace game
