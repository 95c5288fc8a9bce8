// The album page of the real hub, its pictures loaded from the content bundles that the real
// server serves on loopback, on the virtual clock.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/album/AlbumController.h"
#include "game/album/AlbumThumbnailView.h"
#include "game/album/AlbumThumbnailViewParent.h"
#include "game/testing/HubTesting.h"
#include "game/testing/TimerTesting.h"

namespace game {
namespace {

using testing::HubWorld;
using testing::LocalServer;
using TabType = AlbumController::TabType;
using PageType = OutGameUITransitionController::PageType;

constexpr const char* Page = "OutGame/Canvas/Pages/Album/";

// The content has four stills (ids 0 to 3) for each character and two common ones (0, 1).
class AlbumTest : public ::testing::Test {
protected:
    AlbumTest()
        : server(folder.path() / "server",
                 {"--content", std::string(TOBIRUNE_BINARY_DIR) + "/content"}) {
        EXPECT_TRUE(server.ok());
        world = std::make_unique<HubWorld>(folder.path() / "client", &server);
        world->Join();
        UserSaveData::UnlockData& unlock = world->store().unlockData();
        unlock.tutorial = static_cast<int>(AppDefine::TutorialFlag::MyPage);
        unlock.common = 0b01;        // the first common still
        unlock.rudizu.still = 0b0101;  // Rudizu's 0 and 2
        unlock.diruvo.still = 0b1111;  // all of Diruvo's
        unlock.zaz.still = 0;
        world->OpenHub();
    }

    AlbumController& album() {
        return *world->Find("OutGame/AlbumController")->GetComponent<AlbumController>();
    }
    AlbumThumbnailViewParent& thumbnails() {
        return *world->Find(std::string(Page) + "Thumbnails")
                    ->GetComponent<AlbumThumbnailViewParent>();
    }
    std::string Slot(int number) { return std::string(Page) + "Thumbnails/Slot" + std::to_string(number); }

    void ShowAlbum() {
        world->transition().Request(PageType::Album);
        WaitForThumbnails();
    }
    // Until the series of loads has ended (each load is a real bundle read).
    void WaitForThumbnails() {
        world->Wait(0.1);
        ASSERT_TRUE(world->RunUntil([&] {
            return !world->transition().isAnimating() && thumbnails().runningLoadCount() == 0;
        }));
        world->Wait(0.1);
    }
    void ClickTab(const char* name) {
        ASSERT_TRUE(world->Click(std::string(Page) + "Tabs/" + name + "Tab").ok());
        WaitForThumbnails();
    }

    // What slot N shows: "-" hidden, "locked" shown without a picture, "open" with its
    // thumbnail and tappable; and whether its caption has text.
    std::string Look(int number) {
        if (!world->IsActive(Slot(number))) return "-";
        auto* button = world->Find(Slot(number))->GetComponent<engine::ui::Button>();
        const bool picture = world->IsActive(Slot(number) + "/Thumbnail");
        const bool caption =
            !world->TextAt(std::string(Page) + "Thumbnails/Caption" + std::to_string(number)).empty();
        if (picture != button->interactable() || picture != caption) return "mixed";
        return picture ? "open" : "locked";
    }
    std::vector<std::string> Looks() { return {Look(1), Look(2), Look(3), Look(4)}; }

    testing::TimerFolder folder{"album"};
    LocalServer server;
    std::unique_ptr<HubWorld> world;
};

TEST_F(AlbumTest, ShowsEachTabsStillsWithTheLockedOnesClosed) {
    ShowAlbum();
    EXPECT_TRUE(album().disp());
    EXPECT_EQ(album().tab(), TabType::Common);
    // Two common stills: the other two slots have no record and are hidden.
    EXPECT_EQ(Looks(), (std::vector<std::string>{"open", "locked", "-", "-"}));

    ClickTab("Rudizu");
    EXPECT_EQ(album().tab(), TabType::Rudizu);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"open", "locked", "open", "locked"}));
    EXPECT_EQ(world->TextAt(std::string(Page) + "Thumbnails/Caption1"),
              External::TextTableManager::instance()->GetText("Still-5").value_or("?"));

    // From Rudizu to Diruvo: character id 1 and Diruvo's own bits.
    ClickTab("Diruvo");
    EXPECT_EQ(Looks(), (std::vector<std::string>{"open", "open", "open", "open"}));
    EXPECT_EQ(world->TextAt(std::string(Page) + "Thumbnails/Caption4"),
              External::TextTableManager::instance()->GetText("Still-4").value_or("?"));

    ClickTab("Zaz");
    EXPECT_EQ(Looks(), (std::vector<std::string>{"locked", "locked", "locked", "locked"}));
    EXPECT_FALSE(world->Click(Slot(1)).ok());  // a locked slot cannot be tapped

    // The tab survives leaving the page; showing it again loads that tab again.
    world->transition().Request(PageType::MyPage);
    world->Wait(2.0);
    EXPECT_FALSE(album().disp());
    world->store().unlockData().zaz.still = 0b1000;
    ShowAlbum();
    EXPECT_EQ(album().tab(), TabType::Zaz);
    EXPECT_EQ(Looks(), (std::vector<std::string>{"locked", "locked", "locked", "open"}));
}

TEST_F(AlbumTest, ATapShowsTheStillAndAnotherClosesIt) {
    ShowAlbum();
    auto& still = *world->Find("OutGame/Canvas/AlbumStill")->GetComponent<engine::ui::RawImage>();
    EXPECT_FALSE(still.enabled());
    ASSERT_TRUE(world->Click(Slot(1)).ok());
    EXPECT_EQ(album().still(), "Still_Common_01");
    ASSERT_TRUE(world->RunUntil([&] { return still.enabled(); }));
    ASSERT_NE(still.texture(), nullptr);
    EXPECT_EQ(still.texture()->size(), (engine::SizeI{1920, 1080}));
    world->Wait(1.0);
    // The footer has moved out of the way, and the still covers the page.
    engine::GameObject& footer = *world->Find("OutGame/Canvas/Footer");
    EXPECT_LT(footer.transform().anchoredPosition().y, -100.0f);
    EXPECT_FALSE(world->Click(std::string(Page) + "Tabs/RudizuTab").ok());

    ASSERT_TRUE(world->Click("OutGame/Canvas/AlbumStill").ok());
    EXPECT_EQ(album().still(), "");
    EXPECT_FALSE(still.enabled());
    EXPECT_EQ(still.texture(), nullptr);  // released
    world->Wait(1.0);
    EXPECT_FLOAT_EQ(footer.transform().anchoredPosition().y, 0.0f);
    EXPECT_TRUE(world->Click(Slot(1)).ok());  // the page is reachable again
}

TEST_F(AlbumTest, ASwitchWhileLoadingLeavesNoThumbnailOfTheEarlierTab) {
    ShowAlbum();
    ClickTab("Diruvo");
    // Back and forth within one frame: Diruvo's four loads start, then Zaz stops them.
    album().OnClickTab(TabType::Rudizu, true, false);
    album().OnClickTab(TabType::Diruvo, true, false);
    album().OnClickTab(TabType::Zaz, true, false);
    WaitForThumbnails();
    EXPECT_EQ(Looks(), (std::vector<std::string>{"locked", "locked", "locked", "locked"}));
}

TEST_F(AlbumTest, ATabChangeWhileTheSlotsAreInactiveLoadsWhenTheyComeBack) {
    ShowAlbum();
    world->Find(std::string(Page) + "Thumbnails")->SetActive(false);
    album().OnClickTab(TabType::Rudizu, true, false);
    album().OnClickTab(TabType::Diruvo, true, false);
    world->Wait(0.5);
    world->Find(std::string(Page) + "Thumbnails")->SetActive(true);
    WaitForThumbnails();
    EXPECT_EQ(Looks(), (std::vector<std::string>{"open", "open", "open", "open"}));
}

struct MaskCase {
    TabType tab;
    AppDefine::CharaId chara;
    int stillId;
    bool unlocked;
};

class AlbumMaskTest : public AlbumTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(AlbumMaskTest, ReadsTheTabsCharacterAndBits) {
    const auto [tab, chara, stillId, unlocked] = GetParam();
    EXPECT_EQ(AlbumController::CharaIdOf(tab), chara);
    EXPECT_EQ(AlbumController::IsUnlocked(tab, stillId), unlocked);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, AlbumMaskTest,
    ::testing::Values(MaskCase{TabType::Common, AppDefine::CharaId::None, 0, true},
                      MaskCase{TabType::Common, AppDefine::CharaId::None, 1, false},
                      MaskCase{TabType::Rudizu, AppDefine::CharaId::Rudizu, 2, true},
                      MaskCase{TabType::Rudizu, AppDefine::CharaId::Rudizu, 34, true},  // bit 2
                      MaskCase{TabType::Rudizu, AppDefine::CharaId::Rudizu, 33, false},  // bit 1
                      MaskCase{TabType::Diruvo, AppDefine::CharaId::Diruvo, 3, true},
                      MaskCase{TabType::Zaz, AppDefine::CharaId::Zaz, 0, false}));

}  // namespace
}  // namespace game
