// The hub's option page on the virtual clock: volumes, the default reset, the notification
// switch, names (alone, and against the real server on loopback), tabs and the support page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/External/TextTableManager.h"
#include "game/audio/AudioManager.h"
#include "game/story/NovelStorage.h"
#include "game/testing/HubTesting.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogChangeName.h"
#include "game/ui/DialogOk.h"
#include "game/ui/WebPageAddress.h"
#include "game/ui/WebViewManager.h"
#include "novel/Engine.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

using testing::HubWorld;
using testing::LocalServer;
using PageType = OutGameUITransitionController::PageType;
using Setting = UserSaveData::ConfigData::Setting;

// The path prefix of everything in the card. The names after it come from BuildOptionPage, so
// renaming an object there breaks these lookups.
constexpr const char* Page = "OutGame/Canvas/Pages/Option/Card/";

// Holds one hub per test and the shortcuts to its option page. A test calls Open first, since the
// other helpers use `world`, which is empty until then. Changes to the save data that the page
// should start with go into `prepare`.
class OptionPageTest : public ::testing::Test {
protected:
    // A hub past its first-visit tutorial, on the option page.
    void Open(const std::function<void(UserDataManager&)>& prepare = {},
              const LocalServer* server = nullptr) {
        world = std::make_unique<HubWorld>(folder.path(), server);
        if (server) world->Join();
        // Set before the hub opens, so that the hub does not start with the tutorial over its
        // pages.
        world->store().unlockData().tutorial = static_cast<int>(AppDefine::TutorialFlag::MyPage);
        // Runs after the store exists but before the hub is opened, so the page is built and shown
        // with these values already in place.
        if (prepare) prepare(world->store());
        world->OpenHub();
        world->transition().Request(PageType::Option);
        // Waits for the end of the transition as well as for the page, so that the first click
        // does not fall into the animation.
        ASSERT_TRUE(world->RunUntil([&] {
            return world->IsActive("OutGame/Canvas/Pages/Option") &&
                   !world->transition().isAnimating();
        }));
    }
    void Tab(const std::string& name) {
        Click(std::string(Page) + "Tabs/" + name);
        // Gives the views a few frames to react to the change of tab before the test looks at
        // them.
        world->Wait(0.1);
    }
    void Click(const std::string& path) {
        // The indicator's overlay covers the screen while something is in progress, so a click
        // waits until it has gone. A failed ASSERT ends this helper and marks the test as failed,
        // but the test's own body continues.
        ASSERT_TRUE(world->RunUntil([&] { return !world->IsActive("System/UICanvas/Indicator/Overlay"); }));
        const base::Status clicked = world->Click(path);
        ASSERT_TRUE(clicked.ok()) << clicked.error().message;
    }
    // Dereferences what it finds, so the row must exist under this name. It also works while
    // another tab is showing.
    engine::ui::Slider& Slider(const std::string& row) {
        return *world->Find(std::string(Page) + "SoundSection/" + row + "/Slider")
                    ->GetComponent<engine::ui::Slider>();
    }
    engine::ui::Toggle& Mute(const std::string& row) {
        return *world->Find(std::string(Page) + "SoundSection/" + row + "/Mute")
                    ->GetComponent<engine::ui::Toggle>();
    }
    // Counts over the whole log since the start, so tests take a count beforehand and compare the
    // difference.
    size_t Saves(const char* type) { return world->log.Count(std::string("Save completed : ") + type); }
    float Decibels(const char* parameter) {
        return *AudioManager::instance()->mixer()->GetFloat(parameter);
    }
    // Player 0 of the effect channel forgets what it played; LastEffectIs tells what came since.
    void ClearEffect() {
        AudioManager::instance()->se()->Stop(0);
        // Stopping alone would leave the old clip on the source, and LastEffectIs would go on
        // reporting it.
        AudioManager::instance()->se()->source(0)->SetClip(nullptr);
    }
    bool LastEffectIs(const char* key) {
        AudioController* se = AudioManager::instance()->se();
        // The first condition keeps an empty source from matching a key for which no clip is
        // found.
        return se->source(0)->clip() && se->source(0)->clip() == se->clips().FindClip(key);
    }
    DialogChangeName& nameDialog() {
        return *Dialog::instance()->GetDialog<DialogChangeName>(Dialog::Type::NameChange);
    }
    DialogOk& notice() { return *Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok); }
    // Opens the user name's dialog, types `typed` over the field and presses OK.
    void EnterUserName(const std::string& typed) {
        // Leaves with the dialog closed again, whether the name was taken or refused, so it can be
        // called several times in a test.
        Click(std::string(Page) + "PlayerSection/UserName/Change");
        ASSERT_TRUE(world->RunUntil([&] { return nameDialog().isOpen(); }));
        // The timer is held back while the dialog is open; callers check afterwards that it may
        // resume.
        EXPECT_FALSE(world->timer().isConnectResume());
        nameDialog().m_inputField->SetText(typed);
        ASSERT_TRUE(world->events->SimulateClick(nameDialog().m_button->gameObject()).ok());
        // Waits for the object to become inactive and not just for the closing to begin, so a
        // later opening is not confused with this one.
        ASSERT_TRUE(world->RunUntil([&] { return !nameDialog().gameObject().activeSelf(); }));
        world->Wait(0.1);
    }
    std::string ShownUserName() {
        return world->TextAt(std::string(Page) + "PlayerSection/UserName/Name");
    }

    // Declared before `world`, so it is destroyed after it: the hub's files stay in place until
    // the hub has gone.
    testing::TimerFolder folder{"option-page"};
    std::unique_ptr<HubWorld> world;
};

// One volume row with the mixer parameter and the saved setting that belong to it. The setting is
// a pointer to a member, so the same test body reaches bgm, se or voice through
// `config.*c.setting`.
struct RowCase {
    const char* row;
    const char* parameter;
    Setting UserSaveData::ConfigData::*setting;
};

class VolumeRowTest : public OptionPageTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(VolumeRowTest, StoresSavesAndSetsTheMixerInDecibels) {
    const RowCase c = GetParam();
    Open();
    Tab("Sound");
    const UserSaveData::ConfigData& config = world->store().configData();
    EXPECT_FLOAT_EQ(Slider(c.row).value(), 5.0f);
    // Three changes follow, two of the slider and one of the mute box, and each must save once:
    // before + 1 after the first, before + 3 at the end.
    const size_t before = Saves("Config");

    Slider(c.row).SetValue(0);
    EXPECT_EQ((config.*c.setting).volume, 0);
    // The bottom of the scale is set to -80 dB, as a ratio of 0 has no finite value in decibels.
    EXPECT_FLOAT_EQ(Decibels(c.parameter), -80.0f);
    EXPECT_EQ(Saves("Config"), before + 1);
    EXPECT_EQ(world->TextAt(std::string(Page) + "SoundSection/" + c.row + "/Value"), "0");

    Slider(c.row).SetValue(10);
    // The highest volume is the full level: 10 of 10 is a ratio of 1, which is 0 dB.
    EXPECT_FLOAT_EQ(Decibels(c.parameter), 0.0f);
    ASSERT_TRUE(world->Click(std::string(Page) + "SoundSection/" + c.row + "/Mute").ok());
    EXPECT_TRUE((config.*c.setting).mute);
    // Muting silences the mixer but keeps the volume, so that switching the mute off can bring
    // back the 10.
    EXPECT_EQ((config.*c.setting).volume, 10);
    EXPECT_FLOAT_EQ(Decibels(c.parameter), -80.0f);
    EXPECT_EQ(Saves("Config"), before + 3);
    // What was saved is what the next start reads.
    world->store().Load(SaveDataType::Config);
    // Load replaces the settings in memory with the stored ones, so this compares what was written
    // and not what the page had set.
    EXPECT_EQ(world->store().configData().*c.setting, (Setting{.volume = 10, .mute = true}));
}

// The last argument names each case after its row, so a failure shows as Bgm, Se or Voice and not
// as a number.
INSTANTIATE_TEST_SUITE_P(Rows, VolumeRowTest,
                         ::testing::Values(RowCase{"Bgm", "BGMVolume", &UserSaveData::ConfigData::bgm},
                                           RowCase{"Se", "SEVolume", &UserSaveData::ConfigData::se},
                                           RowCase{"Voice", "VoiceVolume",
                                                   &UserSaveData::ConfigData::voice}),
                         [](const auto& info) { return std::string(info.param.row); });

TEST_F(OptionPageTest, EachValueOfADragIsSavedAndSoundedOnce) {
    // Starts at 3 so that 4, the first value of the loop, is already a change.
    Open([](UserDataManager& store) { store.configData().se.volume = 3; });
    Tab("Sound");
    for (int volume = 4; volume <= 7; ++volume) {
        ClearEffect();
        const size_t before = Saves("Config");
        Slider("Se").SetValue(static_cast<float>(volume));
        // For a volume of 4 this sets 4.2, which the whole-number slider turns back into 4. As the
        // value has not changed, no second save may follow.
        Slider("Se").SetValue(static_cast<float>(volume) + 0.2f);  // rounds to the same value
        EXPECT_EQ(Saves("Config"), before + 1) << volume;
        EXPECT_TRUE(LastEffectIs("NameDecide")) << volume;
    }
    EXPECT_EQ(world->store().configData().se.volume, 7);
}

TEST_F(OptionPageTest, RowsTakeTheSavedSettingsAndTheResetWritesTheDefaultsOnceInSilence) {
    // Values away from the default in all three channels, with one muted and one at 0, so the
    // reset has something to change in each row.
    Open([](UserDataManager& store) {
        store.configData().bgm = {.volume = 9, .mute = false};
        store.configData().se = {.volume = 2, .mute = true};
        store.configData().voice = {.volume = 0, .mute = false};
    });
    // Counted before the tab is opened, because showing the rows is part of what must not save.
    const size_t before = Saves("Config");
    Tab("Sound");
    ClearEffect();
    // The rows show the saved settings without saving or sounding anything.
    EXPECT_FLOAT_EQ(Slider("Bgm").value(), 9.0f);
    EXPECT_FLOAT_EQ(Slider("Se").value(), 2.0f);
    EXPECT_TRUE(Mute("Se").isOn());
    EXPECT_FLOAT_EQ(Slider("Voice").value(), 0.0f);
    EXPECT_EQ(Saves("Config"), before);
    EXPECT_FALSE(AudioManager::instance()->se()->source(0)->clip());
    EXPECT_EQ(world->TextAt(std::string(Page) + "SoundSection/Explain"), "音量をすべて 5 に戻します。");

    Click(std::string(Page) + "SoundSection/Default");
    const UserSaveData::ConfigData& defaults = world->store().DefaultConfigData();
    const UserSaveData::ConfigData& config = world->store().configData();
    EXPECT_EQ(config.bgm, defaults.bgm);
    EXPECT_EQ(config.se, defaults.se);
    EXPECT_EQ(config.voice, defaults.voice);
    EXPECT_FALSE(Mute("Se").isOn());
    // Three rows change but the settings are stored once, not once per row.
    EXPECT_EQ(Saves("Config"), before + 1);
    EXPECT_TRUE(LastEffectIs("Click"));  // the button's own sound, no sample
    EXPECT_FALSE(AudioManager::instance()->voice()->IsPlaying(0));
    for (const char* parameter : {"BGMVolume", "SEVolume", "VoiceVolume"}) {
        // The default of 5 out of 10 gives 20 * log10(0.5), about -6.0206 dB.
        EXPECT_NEAR(Decibels(parameter), -6.0206f, 1e-3) << parameter;
    }
}

TEST_F(OptionPageTest, TheNotificationSwitchSavesOncePerChange) {
    Open();
    const std::string on = std::string(Page) + "PlayerSection/Notification/On";
    const std::string off = std::string(Page) + "PlayerSection/Notification/Off";
    EXPECT_TRUE(world->Find(on)->GetComponent<engine::ui::Toggle>()->isOn());
    EXPECT_EQ(world->TextAt(on + "/Label"), "オン");
    const size_t before = Saves("Config");
    // `path` refers to the strings above, which live longer than the steps. `saves` is the total
    // since `before`, not the number added by the step.
    struct Step {
        const std::string& path;
        bool notice;
        size_t saves;
    };
    // Each side is pressed twice. The second press leaves the setting as it is, so the totals run
    // 1, 1, 2, 2.
    for (const Step& step : {Step{off, false, 1}, Step{off, false, 1}, Step{on, true, 2},
                             Step{on, true, 2}}) {
        Click(step.path);
        EXPECT_EQ(world->store().configData().notice, step.notice) << step.path;
        EXPECT_EQ(Saves("Config"), before + step.saves) << step.path;
        // "Off" must be the opposite of the stored setting after every step, which also shows that
        // the group never leaves both on.
        EXPECT_NE(world->Find(off)->GetComponent<engine::ui::Toggle>()->isOn(), step.notice);
    }
    EXPECT_TRUE(world->log.Contains("LocalNotification : False"));
}

TEST_F(OptionPageTest, TabsShowOneSectionEachWithTheClickSound) {
    Open();
    EXPECT_TRUE(world->IsActive(std::string(Page) + "PlayerSection"));
    // "Player" comes last because the page opens on it: pressed first, it would change nothing,
    // and here it checks the way back.
    for (const char* tab : {"Sound", "Reading", "Account", "Player"}) {
        ClearEffect();
        Tab(tab);
        EXPECT_TRUE(LastEffectIs("Click")) << tab;
        for (const char* section : {"Player", "Sound", "Reading", "Account"}) {
            // Checks all four sections after every press, so a section left visible is caught as
            // well as one that fails to appear.
            EXPECT_EQ(world->IsActive(std::string(Page) + section + "Section"),
                      std::string(section) == tab)
                << tab << " " << section;
        }
    }
}

TEST_F(OptionPageTest, TheSupportButtonOpensTheSupportPage) {
    Open();
    Tab("Account");
    Click(std::string(Page) + "AccountSection/Support");
    EXPECT_TRUE(world->log.Contains("Click : Support"));
    ASSERT_TRUE(WebViewManager::instance()->isShowing());
    EXPECT_NE(WebViewManager::instance()->url().find("Support"), std::string::npos)
        << WebViewManager::instance()->url();
}

TEST_F(OptionPageTest, TheSupportButtonLoadsTheSupportSiteOnceWithTheTimeParameter) {
    Open();
    // Set after the hub is open but before the press, since the address is put together when the
    // page is opened.
    WebViewManager::instance()->m_settings.supportUrl =
        "https://support.tobirune.example/help?lang=ja";
    // More than an hour on, the parameter follows the clock: the value of now.
    world->clock().ShiftWall(2 * 3600.0);
    // Computed from the shifted clock before the press. A value remembered from the start of the
    // session would be two hours old and would not match.
    const std::string value = WebPageAddress::TimeValue(world->player.clock().wallLocalTicks());
    Tab("Account");
    Click(std::string(Page) + "AccountSection/Support");
    world->Wait(1.0);
    // Compares the whole list, so a second load would fail too. The address already has a query,
    // and the parameter is therefore joined with "&" and not with "?".
    EXPECT_EQ(world->webView.loadedUrls(),
              std::vector<std::string>{"https://support.tobirune.example/help?lang=ja&p=" + value});
    EXPECT_TRUE(world->webView.isVisible());
    EXPECT_FALSE(TimerManager::instance()->isConnectResume()) << "held while the page is open";
}

// A scenario engine set up as the story scene sets up its own, booted on a one-line sheet.
std::unique_ptr<novel::Engine> StoryEngine() {
    auto story = std::make_unique<novel::Engine>();
    // Folder and key are set before Boot, so that the engine reads and writes the same encrypted
    // files as the option page.
    story->SetPersistentFolder(NovelStorage::Folder());
    NovelStorage::UseGameKey(story->encryption());
    story->Boot(novel::testing_support::MakeScript(novel::testing_support::Say("", "はじめまして")));
    return story;
}

TEST_F(OptionPageTest, ReadingSpeedsGoWhereTheStoryReadsThemAndKeepItsReadMarks) {
    Open();
    // Writes the file once with defaults. The engine is a temporary and is gone before the next
    // one reads what it left.
    ASSERT_TRUE(StoryEngine()->WriteSystemData().ok());
    {
        auto story = StoryEngine();
        // A read mark lives in the same file as the two speeds, so a page that wrote the file
        // afresh would lose it.
        story->MarkRead("main.tsv:2");
        ASSERT_TRUE(story->WriteSystemData().ok());
    }
    Tab("Reading");
    const std::string rows = std::string(Page) + "ReadingSection/";
    auto slider = [&](const char* row) {
        return world->Find(rows + row + "/Slider")->GetComponent<engine::ui::Slider>();
    };
    // Level 3 is the default speed and shows as "ふつう"; the default wait shows as 1.2 seconds.
    EXPECT_FLOAT_EQ(slider("TextSpeed")->value(), 3.0f);
    EXPECT_EQ(world->TextAt(rows + "TextSpeed/Value"), "ふつう");
    EXPECT_EQ(world->TextAt(rows + "AutoWait/Value"), "1.2秒");

    slider("TextSpeed")->SetValue(5);
    slider("AutoWait")->SetValue(1);
    EXPECT_EQ(world->TextAt(rows + "TextSpeed/Value"), "一瞬");
    // The wait's scale runs the other way from what the number suggests: level 1 is a long wait of
    // 3.0 seconds.
    EXPECT_EQ(world->TextAt(rows + "AutoWait/Value"), "3.0秒");
    // A new engine reads the file from disk, so the checks below see what the page stored and not
    // its widgets.
    auto story = StoryEngine();
    // The fastest level is stored as 0 characters per second, which stands for the whole text at
    // once and not for a standstill.
    EXPECT_FLOAT_EQ(story->config().textCharactersPerSecond, 0.0f);
    EXPECT_FLOAT_EQ(story->config().autoWaitSeconds, 3.0f);
    EXPECT_TRUE(story->IsRead("main.tsv:2"));
    // Kept encrypted like the rest of the story's files, never in the game's save records.
    EXPECT_TRUE(std::filesystem::exists(NovelStorage::Folder() / "system.dat"));
    EXPECT_FALSE(std::filesystem::exists(NovelStorage::Folder() / "system.json"));

    // Shown again, the rows read what is stored.
    slider("TextSpeed")->SetValue(2, engine::ui::Slider::Notify::Silent);
    // The slider was moved to 2 silently, so nothing was stored. Leaving the tab and coming back
    // must replace that 2 with the stored 5.
    Tab("Sound");
    Tab("Reading");
    EXPECT_FLOAT_EQ(slider("TextSpeed")->value(), 5.0f);
    EXPECT_FLOAT_EQ(slider("AutoWait")->value(), 1.0f);
}

TEST_F(OptionPageTest, AnUnreadableStorySettingsFileIsKeptAsideAndTheDefaultsShown) {
    Open();
    const auto file = NovelStorage::Folder() / "system.dat";
    // The folder may not exist yet, as no story has been run in this test.
    std::filesystem::create_directories(file.parent_path());
    { std::ofstream(file, std::ios::binary) << "not a system data file"; }
    Tab("Reading");
    const std::string rows = std::string(Page) + "ReadingSection/";
    EXPECT_EQ(world->TextAt(rows + "TextSpeed/Value"), "ふつう");
    // The file is moved to a name of its own and not deleted, so its content is still there after
    // new settings are written.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(file.string() + ".unreadable")));
    world->Find(rows + "TextSpeed/Slider")->GetComponent<engine::ui::Slider>()->SetValue(4);
    // Level 4 is stored as 80 characters per second. Reading it back shows that a usable file has
    // taken the place of the old one.
    EXPECT_FLOAT_EQ(StoryEngine()->config().textCharactersPerSecond, 80.0f);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(file.string() + ".unreadable")));
}

// Names the rule refuses change nothing, post nothing and let the timer resume again.
TEST_F(OptionPageTest, ARefusedNameChangesAndPostsNothing) {
    Open([](UserDataManager& store) { store.nameData().userName = "ユーザー"; });
    // Three kinds of refusal: nothing typed, blanks alone including the full-width space U+3000,
    // and a control character. In the last string the `z` ends the escape, because `\x` would take
    // any hex digits that follow as part of the number.
    for (const std::string& typed :
         {std::string(), std::string("  \u3000 "), std::string("a\x01z")}) {
        const size_t saves = Saves("Name");
        EnterUserName(typed);
        EXPECT_EQ(world->store().nameData().userName, "ユーザー");
        EXPECT_EQ(ShownUserName(), "ユーザー");
        EXPECT_EQ(Saves("Name"), saves);
        // Looks at the whole log, so not one request to the core address may have been made since
        // the start.
        EXPECT_FALSE(world->log.Contains("/core"));
        EXPECT_TRUE(world->timer().isConnectResume());
        ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen(); }));
        EXPECT_EQ(notice().m_title->text(), "名前の確認");
        // Closes the notice before the next round; otherwise it would still be open and could pass
        // for the next refusal's notice.
        ASSERT_TRUE(world->events->SimulateClick(notice().m_okButton->gameObject()).ok());
        ASSERT_TRUE(world->RunUntil([&] { return !notice().gameObject().activeSelf(); }));
    }
}

class OptionPageServerTest : public OptionPageTest {
protected:
    // `folder` belongs to the base class and is therefore ready when the server is given a place
    // inside it.
    OptionPageServerTest() : server(folder.path() / "server", {}) { EXPECT_TRUE(server.ok()); }

    void Admin(const std::string& command, const std::string& value) {
        // Changes the running server through the admin tool and its database; 0 is the tool's
        // success.
        ASSERT_EQ(LocalServer::RunTool({"admin", "--db", server.databaseUrl(), command, value}), 0);
    }

    LocalServer server;
};

TEST_F(OptionPageServerTest, ANameIsTrimmedStoredAndPostedAndAFailedPostStillLetsTheTimerGo) {
    Open({}, &server);
    const std::string core = "Call WebAPI : " + server.origin() + "/core";
    // Joining may already have posted, so the checks use the difference from here and not the
    // total.
    const size_t posts = world->log.Count(core);
    // Held back until the server has the name: once held, on no frame before the post's answer
    // does the timer resume (watched on every frame, however fast the answer comes).
    const char* answered = "CorePostAPI : Success";
    const size_t answers = world->log.Count(answered);
    bool held = false;
    bool resumedUnanswered = false;
    // The subscription is kept in a local so that the watch lasts until the test ends. The values
    // it captures by reference are declared before it and so outlive it.
    const engine::Subscription watch = world->player.beforeUpdate.Subscribe([&] {
        if (!world->timer().isConnectResume()) {
            // `held` makes the watch wait for the first hold, since the timer may run freely
            // before the dialog opens. From then on, a timer free to resume while the number of
            // answers is unchanged has been let go too early.
            held = true;
        } else if (held && world->log.Count(answered) == answers) {
            resumedUnanswered = true;
        }
    });
    // The blanks around the name are to be cut off, while the name itself stays as typed.
    EnterUserName("  ルネ ");
    ASSERT_TRUE(world->RunUntil([&] { return world->timer().isConnectResume(); }));
    EXPECT_TRUE(held);
    EXPECT_FALSE(resumedUnanswered);
    // One answer and one post for the change: sending the name twice would fail here even if the
    // result looked right.
    EXPECT_EQ(world->log.Count(answered), answers + 1);
    EXPECT_EQ(world->log.Count(core), posts + 1);
    EXPECT_EQ(world->store().nameData().userName, "ルネ");
    EXPECT_EQ(ShownUserName(), "ルネ");

    // The same name again: nothing is stored or posted.
    world->Wait(1);
    // Counted after a second of waiting, so a late request from the first change is not blamed on
    // the second.
    const size_t unchanged = world->log.Count(core);
    EnterUserName("ルネ");
    world->Wait(1);
    EXPECT_EQ(world->log.Count(core), unchanged);
    EXPECT_TRUE(world->timer().isConnectResume());

    // Makes the next post fail by an answer of the server, while the connection itself still
    // works.
    Admin("maintenance", "on");
    EnterUserName("ミナ");
    ASSERT_TRUE(world->RunUntil([&] { return notice().isOpen(); }));
    // The title comes from the text table, which ties the notice to maintenance and tells it apart
    // from the one for a refused name.
    EXPECT_EQ(notice().m_title->text(),
              External::TextTableManager::TextOf("Network-MaintenanceCaption"));
    // The hold must end on failure too; otherwise the timer would stay held after the notice.
    EXPECT_TRUE(world->timer().isConnectResume());
    Admin("maintenance", "off");
}

}  // namespace
}  // namespace game
