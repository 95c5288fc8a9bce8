// The route choice, the in-story menu and the name plates as components in a running scene on
// the virtual clock, with the save store writing real files.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "game/story/AdvCharacterSelectView.h"
#include "game/story/AdvMenuButton.h"
#include "game/story/AdvNameplateIcon.h"
#include "game/story/CharaSelectEffect.h"
#include "game/story/NovelMainView.h"
#include "game/system/BlockRaycastMask.h"
#include "game/testing/TimerTesting.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

using CharaId = AppDefine::CharaId;
using novel::testing_support::Label;
using novel::testing_support::MakeScript;
using novel::testing_support::Row;

// Builds the views by hand in the System scene of a TimerWorld and steps them a sixtieth of a
// second at a time, so waits can be counted in frames.
class StoryViewsTest : public ::testing::Test {
protected:
    StoryViewsTest() : world(folder.path(), {.network = false, .notice = false}) {
        root = &world.player.sceneManager().GetSceneByName("System")->CreateRoot("Story");
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.player.RunFrame(1.0 / 60.0);
    }
    // A route choice with three buttons; each effect is made only when asked for.
    AdvCharacterSelectView& MakeSelect(bool withEffects, bool effectLoops = false) {
        engine::GameObject& view = root->CreateChild("CharaSelect");
        auto& select = view.AddComponent<AdvCharacterSelectView>();
        engine::ui::Button* buttons[3];
        CharaSelectEffect* effects[3] = {nullptr, nullptr, nullptr};
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& card = view.CreateChild("Card" + std::to_string(i));
            buttons[i] = &card.AddComponent<engine::ui::Button>();
            if (!withEffects) continue;
            auto& particles = card.AddComponent<engine::ui::ParticleSystem>();
            engine::ui::ParticleSystem::Settings settings;
            settings.duration = 0.3f;
            settings.loop = effectLoops;
            settings.burst = 5;
            // The lifetime is fixed at one value, which keeps the length of the effect the same on
            // every run.
            settings.lifetimeMin = settings.lifetimeMax = 0.3f;
            particles.SetSettings(settings);
            effects[i] = &card.AddComponent<CharaSelectEffect>();
            effects[i]->m_particle = &particles;
        }
        select.m_buttonDiruvo = buttons[0];
        select.m_buttonRudizu = buttons[1];
        select.m_buttonZaz = buttons[2];
        select.m_effectDiruvo = effects[0];
        select.m_effectRudizu = effects[1];
        select.m_effectZaz = effects[2];
        // Inactive like the one the story scene builds, so that Open has to show it.
        view.SetActive(false);
        return select;
    }
    BlockRaycastMask& mask() { return *BlockRaycastMask::instance(); }

    // Must stay above world, whose construction takes this folder's path; members are built in the
    // order they are declared.
    testing::TimerFolder folder{"story-views"};
    testing::TimerWorld world;
    engine::GameObject* root = nullptr;
};

// Runs one pick through three kinds of effect. Whichever it is, the pick must block touches at
// once, reach the handler exactly once within its bound, and then free the touches and buttons.
TEST_F(StoryViewsTest, APickWaitsForItsEffectAndTouchesAreAlwaysFreedAfter) {
    struct Case {
        const char* name;
        bool withEffects;
        bool loops;
        int maxFrames;  // frames until the pick is handed on
    };
    // The bounds follow from the settings at 60 frames a second. An effect's 0.3 s is 18 frames,
    // so duration and lifetime end to end make 36, below 40. A looping effect does not end by
    // itself, so its 200 frames, about 3.3 s, can only be met if the wait gives up.
    for (const Case& c : {Case{"NoEffect", false, false, 3}, Case{"Effect", true, false, 40},
                          Case{"EndlessEffect", true, true, 200}}) {
        SCOPED_TRACE(c.name);
        AdvCharacterSelectView& select = MakeSelect(c.withEffects, c.loops);
        std::vector<CharaId> picks;
        select.Open([&](CharaId id) { picks.push_back(id); }, false);
        Frames(1);
        // MakeSelect does not connect the buttons to the effects as the story scene does, and
        // OnClick is called directly, so the effect is started by hand.
        if (c.withEffects) select.m_effectZaz->PlayParticle();
        select.OnClick(CharaId::Zaz);
        // Checked before another frame runs: the block has to begin with the click itself, or a
        // second touch could slip in.
        EXPECT_TRUE(mask().isBlocking());
        EXPECT_FALSE(select.m_buttonRudizu->interactable());
        int frames = 0;
        // The cap of 400 turns a pick that is never handed on into a failed check instead of an
        // endless loop.
        while (picks.empty() && frames < 400) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(picks, std::vector<CharaId>{CharaId::Zaz});
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_FALSE(mask().isBlocking());
        EXPECT_TRUE(select.m_buttonDiruvo->interactable());
        EXPECT_TRUE(select.gameObject().activeSelf()) << "the view stays open for the dialog";
        // Each case builds its own view; the old one gets a frame to go before the next is made.
        engine::GameObject::Destroy(&select.gameObject());
        Frames(1);
    }
}

TEST_F(StoryViewsTest, ClosingBeforeAnyPickHandsOnNobody) {
    AdvCharacterSelectView& select = MakeSelect(false);
    std::vector<CharaId> picks;
    select.Open([&](CharaId id) { picks.push_back(id); }, false);
    Frames(1);
    select.Close();
    // Running frames after the close gives a late call time to arrive, so the empty list means
    // nobody was picked.
    Frames(2);
    EXPECT_TRUE(picks.empty());
    EXPECT_FALSE(select.gameObject().activeSelf());

    // With close-at-end, the pick closes the view a frame later and reaches the handler once.
    select.Open([&](CharaId id) { picks.push_back(id); }, true);
    Frames(1);
    select.OnClick(CharaId::Rudizu);
    // A pick without an effect may take up to 3 frames, as in the test above, and the close comes
    // one later, which makes 4.
    Frames(4);
    EXPECT_EQ(picks, std::vector<CharaId>{CharaId::Rudizu});
    EXPECT_FALSE(select.gameObject().activeSelf());
}

// Calls the main view's handler directly, past the cards and the dialog, and follows the pick into
// the engine parameter, the save files and the waiting scenario.
TEST_F(StoryViewsTest, AConfirmedPickStoresTheCharacterAndTheFormAndReleasesTheScenario) {
    UserDataManager& store = world.store();
    // Starts from None, so the Human read back below can only come from the pick.
    store.configData().charaState = AppDefine::CharaState::None;
    novel::Engine engine;
    engine.Boot(MakeScript(Label("Start") + Row({"WaitCustom"}) + Row({"EndScenario"}),
                           "select_character\tint\t0\n"));
    engine.StartGame();
    // A step of no time brings the engine to WaitCustom, where it stays until the custom input
    // trigger is set.
    engine.Update(0);
    auto& mainView = root->CreateChild("MainView").AddComponent<NovelMainView>();
    mainView.engine = &engine;
    AdvCharacterSelectView& select = MakeSelect(false);
    mainView.m_characterSelect = &select;
    mainView.OnEndCharaSelect(CharaId::Rudizu);

    // The parameter was declared with 0, so the 2 shows that the pick was written to it.
    EXPECT_EQ(engine.GetParameter("select_character")->value.asInt(), 2);
    EXPECT_TRUE(engine.ui().isCustomInputTrigger());
    // The choice is locked after the confirmation, so another character cannot be picked while the
    // scenario moves on.
    EXPECT_FALSE(select.m_buttonZaz->interactable());
    // A relaunch reads both back: the route, and the hub's form.
    bool read = false;
    auto story = store.GetSaveData<UserSaveData::StoryData>(SaveDataType::Story, "", read);
    ASSERT_TRUE(story);
    EXPECT_EQ(story->charaId, CharaId::Rudizu);
    auto config = store.GetSaveData<UserSaveData::ConfigData>(SaveDataType::Config, "", read);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->charaState, AppDefine::CharaState::Human);
    // One update is enough to pass the released wait and reach EndScenario.
    engine.Update(1.0 / 60.0);
    EXPECT_TRUE(engine.isEndScenario());
}

// The menu gets no m_animator, so there is no fold whose end could trigger the call back. It has
// to come anyway, because the main view keeps the controls idle until the menu is done.
TEST_F(StoryViewsTest, AMenuWithoutAFoldStillHandsTheControlsBack) {
    engine::GameObject& menuObject = root->CreateChild("Menu");
    auto& openClose = menuObject.AddComponent<AdvMenuButtonOpenClose>();
    auto& menu = menuObject.AddComponent<AdvMenuButton>();
    menu.m_openCloseButton = &openClose;
    Frames(1);
    int calls = 0;
    menu.OpenMenu([&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(menu.IsDispButton(AdvMenuButtonOpenClose::DispButton::Close));
    // Opening an open menu does nothing, not even the call back.
    menu.OpenMenu([&] { ++calls; });
    // A frame runs before the count is checked, so a call back that came late would be seen.
    Frames(1);
    EXPECT_EQ(calls, 1);
    menu.CloseMenu([&] { ++calls; });
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(menu.IsDispButton(AdvMenuButtonOpenClose::DispButton::Open));
}

// Covers the lookup from speaker to plate file without a scene, since PlateFileFor is static.
TEST(NameplateTest, TheSpeakersNameAndTheHideFlagsPickThePlate) {
    using Flags = AdvNameplateIcon::HideFlags;
    struct Case {
        const char* speaker;
        Flags hidden;
        const char* plate;  // "" = none
    };
    const Flags none{};
    const Flags all{true, true, true};
    // The three flags hide Diruvo, Rudizu and Zaz in that order. Hiding a speaker's own flag gives
    // the "qu" plate, while another's changes nothing: "zizo" with the first and third set keeps
    // nameplate_rudizu.png. "zod" and "vuz" keep theirs under all three flags. "全員" gets the "qu"
    // plate with all three set and none with two. "Diruvo" finds nothing, as the lookup goes by
    // the script's speaker names.
    for (const Case& c :
         {Case{"vezur", none, "nameplate_diruvo.png"},
          Case{"vezur", {true, false, false}, "nameplate_qu.png"},
          Case{"zizo", {false, true, false}, "nameplate_qu.png"},
          Case{"zizo", {true, false, true}, "nameplate_rudizu.png"},
          Case{"vu", {false, false, true}, "nameplate_qu.png"},
          Case{"vu", none, "nameplate_zaz.png"}, Case{"zod", all, "nameplate_didoda.png"},
          Case{"vuz", all, "nameplate_heroine.png"}, Case{"？？？", none, "nameplate_qu.png"},
          Case{"全員", all, "nameplate_qu.png"}, Case{"全員", {true, true, false}, ""},
          Case{"Diruvo", none, ""}, Case{"", all, ""}}) {
        const auto plate = AdvNameplateIcon::PlateFileFor(c.speaker, c.hidden);
        // A missing plate becomes an empty string here, which is how the table writes "none".
        EXPECT_EQ(plate.value_or(""), c.plate) << c.speaker;
    }
}

}  // namespace
}  // namespace game
