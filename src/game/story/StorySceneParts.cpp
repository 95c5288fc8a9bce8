/*
 * Assembles a playable story scene from a recipe in one pass. The sound output, picture cache and
 * engine come first, the engine is configured and booted, and view.Build follows; only then are
 * the name plate and the menu rows looked up in the view and game components attached to them. The
 * view shares ownership of the engine, pictures, assets and sound, while the components hold plain
 * pointers to them. The recipe's flags choose between prologue, in-game story and writer's play,
 * which decides the controller, the encryption key and the end card.
 */
#include "game/story/StorySceneParts.h"

#include <filesystem>

#include "base/Log.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/save/UserDataManager.h"
#include "game/story/ADVReadChecker.h"
#include "game/story/AdvCharacterSelectView.h"
#include "game/story/AdvMenuButton.h"
#include "game/story/AdvMenuControls.h"
#include "game/story/AdvNameplateIcon.h"
#include "game/story/CharaSelectEffect.h"
#include "game/story/CustomAdvCommand.h"
#include "game/story/InGameController.h"
#include "game/story/NovelBootView.h"
#include "game/story/NovelMainView.h"
#include "game/story/NovelRecieveMessage.h"
#include "game/story/NovelStorage.h"
#include "game/story/PrologueController.h"
#include "game/story/ScenarioWatcher.h"
#include "game/story/StoryReaderInput.h"
#include "game/External/TextTableManager.h"
#include "game/ui/DialogLayout.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogTemplates.h"
#include "game/ui/SystemOverlays.h"
#include "novel/AssetFileManager.h"
#include "novel/Engine.h"
#include "novel/Command.h"
#include "novel/MessagePage.h"
#include "novel/ui/MenuView.h"
#include "novel/ui/MessageWindowView.h"
#include "novel/ui/MixerSoundSink.h"
#include "novel/ui/NovelScene.h"
#include "novel/ui/NovelView.h"
#include "novel/ui/PictureCache.h"
#include "novel/ui/ViewBuilder.h"

namespace game {

namespace {

using CharaId = AppDefine::CharaId;
namespace view = novel::ui::view;

// Null when there is no save store, as a play without the system scene may find; callers check.
UserDataManager* Store() {
    return UserDataManager::exists() ? UserDataManager::instance() : nullptr;
}

// Colours of each character's card on the route choice.
constexpr engine::Color CardColors[3] = {
    {0.61f, 0.13f, 0.15f, 0.92f}, {0.18f, 0.42f, 0.31f, 0.92f}, {0.23f, 0.05f, 0.64f, 0.92f}};

// The index picks the name, colour and place and must be 0 to 2. The button is the result and the
// new effect comes back through `effect`; the scene owns both.
engine::ui::Button& AddCard(engine::GameObject& parent, int index, const std::string& picturePath,
                            const novel::AssetFileManager& assets,
                            novel::ui::PictureCache& pictures, CharaSelectEffect*& effect) {
    const char* names[3] = {"Diruvo", "Rudizu", "Zaz"};
    // The x offset is (index - 1) * 500, so the three cards stand at -500, 0 and 500. At 400 wide
    // they keep a gap of 100 between them; a wider card needs a larger step.
    engine::GameObject& card =
        view::AddAt(parent, names[index], {0.5f, 0.5f}, {0.5f, 0.5f},
                    {(static_cast<float>(index) - 1.0f) * 500.0f, 110.0f}, {400, 560});
    engine::ui::Image& background = view::AddPanel(card, CardColors[index], 36, true);
    auto& button = card.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&background);
    // A card whose picture is not among the assets, or has no texture, keeps its plain coloured
    // panel and still works as a button.
    const auto* picture = assets.Exists(picturePath) ? pictures.Find(picturePath) : nullptr;
    if (picture && picture->texture) {
        engine::GameObject& portrait = view::AddFill(card, "Picture", 20, 110, 20, 20);
        portrait.AddComponent<engine::ui::RawImage>().SetTexture(picture->texture);
    }
    // The name comes from the text tables when the view opens.
    view::AddLabel(view::AddAt(card, "Name", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 24}, {400, 70}),
                   names[index], 44, view::Palette::Ink);

    engine::GameObject& burst =
        view::AddAt(card, "Effect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto& particles = burst.AddComponent<engine::ui::ParticleSystem>();
    // A rate of 0 leaves one burst of 40 particles, each living 0.35 to 0.6 s while it shrinks
    // from 26 to 4. The route choice holds a pick back until its effect is over, so longer times
    // here also delay the story after a pick.
    engine::ui::ParticleSystem::Settings settings;
    settings.duration = 0.35f;
    settings.burst = 40;
    settings.rate = 0;
    settings.lifetimeMin = 0.35f;
    settings.lifetimeMax = 0.6f;
    settings.speedMin = 300;
    settings.speedMax = 700;
    settings.startSize = 26;
    settings.endSize = 4;
    particles.SetSettings(settings);
    particles.SetColor(view::Palette::Accent);
    effect = &card.AddComponent<CharaSelectEffect>();
    effect->m_particle = &particles;
    // `effect` refers to a slot in the caller's local array, and the capture by value copies the
    // pointer out of it. It must be set before this line, and capturing it by reference would
    // leave the handler with a dangling slot once BuildCharacterSelect returns.
    button.onClick.Add([effect] { effect->PlayParticle(); });
    return button;
}

AdvCharacterSelectView& BuildCharacterSelect(engine::GameObject& canvas,
                                             const StorySceneRecipe& recipe,
                                             novel::ui::PictureCache& pictures) {
    engine::GameObject& root = view::AddFill(canvas, "CharaSelect");
    view::AddPanel(root, {0.0f, 0.0f, 0.03f, 0.55f}, 0, true);
    auto& select = root.AddComponent<AdvCharacterSelectView>();
    engine::ui::Button* buttons[3];
    CharaSelectEffect* effects[3];
    // Index 0 is Diruvo, 1 is Rudizu and 2 is Zaz, here as in AddCard's names, CardColors and the
    // recipe's charaPictures. A change of order has to be made in all of them, or a card shows one
    // character and picks another.
    for (int i = 0; i < 3; ++i) {
        buttons[i] =
            &AddCard(root, i, recipe.charaPictures[i], *recipe.assets, pictures, effects[i]);
    }
    select.m_buttonDiruvo = buttons[0];
    select.m_buttonRudizu = buttons[1];
    select.m_buttonZaz = buttons[2];
    select.m_effectDiruvo = effects[0];
    select.m_effectRudizu = effects[1];
    select.m_effectZaz = effects[2];
    // Stays hidden until the route choice opens it.
    root.SetActive(false);
    return select;
}

}  // namespace

std::shared_ptr<const novel::Script> StorySceneRecipe::ReadFolder(
    const std::filesystem::path& folder) {
    auto script = novel::ui::LoadScenarioFolder(folder);
    // The dereference moves the script out of a successful result; a failure is logged below, so
    // callers need only test for null.
    if (script) return *script;
    base::Log::Error("story: " + script.error().message);
    return nullptr;
}

// recipe.assets must be set even when recipe.script is, because the sound, the pictures and the
// route cards read through it. Call this once per scene, since it creates the "Story" and "Canvas"
// roots anew.
void BuildStoryScene(engine::Scene& scene, StorySceneRecipe recipe,
                     const StorySceneOptions& options) {
    // The story plays into the game's sound output, so the players' volumes and its channels
    // are shared; alone (a writer's play without the system scene) it opens its own.
    // Kept by the view too, so the output outlives the story's players whichever scene goes first.
    std::shared_ptr<engine::AudioMixer> gameMixer =
        AudioManager::exists() && AudioManager::instance() ? AudioManager::instance()->mixer()
                                                           : nullptr;
    std::shared_ptr<engine::AudioMixer> ownMixer;
    if (!gameMixer) {
        engine::AudioMixer::Options audio;
        audio.device = engine::AudioMixer::DeviceChoice::Auto;
        if (auto made = engine::AudioMixer::Create(audio)) {
            ownMixer = std::move(*made);
        } else {
            base::Log::Warning("story: no sound: " + made.error().message);
        }
    }
    // At most one of the two mixers is set. When neither is, because opening a device failed, this
    // is null, no sound sink is made and the story plays on silently.
    engine::AudioMixer* mixer = gameMixer ? gameMixer.get() : ownMixer.get();
    auto assets = recipe.assets;
    auto sound = mixer ? std::make_shared<novel::ui::MixerSoundSink>(*mixer, *assets) : nullptr;
    auto pictures = std::make_shared<novel::ui::PictureCache>(*assets, options.renderer);
    // From here on `engine`, and further down `view`, name local variables as well as namespaces.
    // Lookup before `::` ignores variables, so engine::GameObject and view::AddAt still mean the
    // namespaces, while `engine->` and `view.` mean the objects.
    auto engine = std::make_shared<novel::Engine>();

    engine::GameObject& story = scene.CreateRoot("Story");
    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    auto& view = canvas.AddComponent<novel::ui::NovelView>();
    if (mixer) view.Keep(gameMixer ? gameMixer : ownMixer);
    view.Keep(assets);
    if (sound) view.Keep(sound);
    view.Keep(pictures);
    view.Keep(engine);
    // The game's sound manager advances its own mixer.
    view.SetAudio(ownMixer.get(), sound.get());
    view.SetShowsEndCard(false);

    // The folder, assets, sound sink, encryption key, custom commands, start callback and message
    // receiver are all set before the boot. BootFromAssets is given only sheet names, so it
    // depends on the asset manager being there already.
    if (const auto folder = NovelStorage::Folder(); !folder.empty()) {
        engine->SetPersistentFolder(folder);
    }
    engine->SetAssetFileManager(assets.get());
    if (sound) engine->SetSoundSink(sound.get());
    // A writer's play keeps its reading settings in the clear, apart from the game's.
    if (!recipe.isWriterPlay) NovelStorage::UseGameKey(engine->encryption());
    CustomAdvCommand::OnBootInit(*engine);
    // The save store is looked up when the game starts and not now, so one created after this
    // build is still found, and having none is no error.
    engine->SetGameStartCallback([](novel::Engine& started) {
        if (UserDataManager* store = Store()) store->InitAdvParam(started);
    });

    auto& receiver = story.AddComponent<NovelRecieveMessage>();
    receiver.engine = engine.get();
    engine->SetMessageReceiver(&receiver);
    // A null script, which is also what ReadFolder returns on failure, means the sheets are booted
    // instead.
    if (recipe.script) {
        engine->Boot(recipe.script);
    } else {
        engine->BootFromAssets(recipe.sheets);
    }
    view.Build(*engine, *pictures);
    // A swipe comes with its movement but no position, so the origin stands in as the first point
    // and the movement is the second. The difference between the two is then the movement itself.
    view.swiped.Add([&receiver](engine::Vector2 moved, double seconds) {
        receiver.OnRelease({0, 0}, moved, seconds);
    });

    // The speaker's plate: the message window's name plate itself, its picture drawn under the
    // name text.
    engine::GameObject* plate = view.messageWindow().root().Find("NamePlate");
    // If the window has no "NamePlate" object, the component goes on the window's root and
    // m_nameText is left as it was. The formatter below therefore has a component to call in both
    // cases.
    auto& nameplate =
        (plate ? *plate : view.messageWindow().root()).AddComponent<AdvNameplateIcon>();
    nameplate.engine = engine.get();
    nameplate.pictures = pictures.get();
    if (plate) {
        if (engine::GameObject* name = plate->Find("Name")) {
            nameplate.m_nameText = name->GetComponent<engine::ui::Text>();
        }
    }
    view.SetNameFormatter(
        [&nameplate](const novel::Speaker& speaker) { return nameplate.DisplayName(speaker); });

    // Stays null in a writer's play, which has neither controller, and is passed on as null to the
    // boot view.
    StorySceneController* controller = nullptr;
    // On an object of its own: the boot view keeps it hidden until the engine has booted.
    auto& mainView = story.CreateChild("MainView").AddComponent<NovelMainView>();
    if (recipe.isWriterPlay) {
        view.SetShowsEndCard(true);
        // No game answers a wait for its custom input outside the route choice: a tap does.
        view.tapped.Add([engine = engine.get()] {
            const novel::Command* waiting = engine->player().currentCommand();
            // The route choice is left out because its confirmed pick sets the trigger itself, in
            // NovelMainView::OnEndCharaSelect. A tap that answered this wait would let the
            // scenario run on before a character is stored.
            if (waiting && waiting->row().command == "WaitCustom" && !engine->IsCharacterSelect()) {
                engine->ui().SetCustomInputTrigger(true);
            }
        });
        // Without the system scene there may be no text tables, and the route cards take their
        // names from them. An existing manager is used as it is.
        if (!External::TextTableManager::exists()) {
            story.AddComponent<External::TextTableManager>().settings = {
                {engine::SystemLanguage::Japanese, {"text/ja.json"}}};
        }
    } else if (recipe.isPrologue) {
        auto& prologue = story.AddComponent<PrologueController>();
        mainView.m_prologueController = &prologue;
        controller = &prologue;
    } else {
        auto& inGame = story.AddComponent<InGameController>();
        mainView.m_inGameController = &inGame;
        controller = &inGame;
    }
    if (controller) controller->m_advEngine = engine.get();
    mainView.engine = engine.get();
    mainView.m_characterSelect = &BuildCharacterSelect(canvas, recipe, *pictures);
    // The route's confirmation lives in the scene: the system UI is hidden during a play.
    {
        // A layout file that fails to load is replaced by the built-in fallback, so the dialog is
        // built from one or the other.
        auto layout = DialogLayout::Load(DialogLayoutFile);
        const DialogLayout dialogs = layout ? std::move(*layout) : DialogLayout::Fallback();
        // The cast gives null if what the template builds is not a DialogOkCancel.
        mainView.m_checkDialog =
            dynamic_cast<DialogOkCancel*>(DialogTemplates::Build(dialogs, "OkCancel", canvas));
    }

    // The menu: its round buttons go through the main view, which keeps the controls idle while
    // it folds.
    novel::ui::MenuView& menu = view.menu();
    menu.SetToggleColors(mainView.toggleOnColor, mainView.toggleOffColor);
    auto& openClose = menu.root().AddComponent<AdvMenuButtonOpenClose>();
    openClose.m_novelMain = &mainView;
    openClose.m_buttonOpen = &menu.openButton();
    openClose.m_buttonClose = &menu.closeButton();
    // The three parts point at each other: this component gets the open and close pair and the
    // MenuView as its animator, and the main view reaches the menu through this component alone.
    auto& menuButton = menu.root().AddComponent<AdvMenuButton>();
    menuButton.m_openCloseButton = &openClose;
    menuButton.m_animator = &menu;
    menuButton.m_button = &menu.root();
    mainView.m_menu = &menuButton;
    // `mainView` is itself a reference, so the capture binds to the component in the scene and not
    // to anything local to this function. The handlers hold as long as that component lives.
    menu.SetOpenCloseHandlers([&mainView] { mainView.OnClickOpen(); },
                              [&mainView] { mainView.OnClickClose(); });
    auto& autoButton = menu.panel().AddComponent<AdvMenuButtonAuto>();
    autoButton.m_novelMain = &mainView;
    autoButton.m_toggle = &menu.autoToggle();
    auto& skipButton = menu.panel().AddComponent<AdvMenuButtonFastForward>();
    skipButton.m_novelMain = &mainView;
    skipButton.m_toggle = &menu.skipToggle();
    auto& backlogButton = menu.panel().AddComponent<AdvMenuButtonBackLog>();
    backlogButton.m_novelMain = &mainView;
    // Rows are found by object name, so renaming one in the menu view quietly leaves its m_button
    // unassigned here.
    if (auto* row = menu.panel().Find("BacklogButton")) {
        backlogButton.m_button = row->GetComponentInChildren<engine::ui::Button>();
    }
    // Despite its name, AdvMenuButtonSkip serves the row that hides the window; the skip toggle
    // belongs to AdvMenuButtonFastForward above.
    auto& hideButton = menu.panel().AddComponent<AdvMenuButtonSkip>();
    hideButton.m_novelMain = &mainView;
    if (auto* row = menu.panel().Find("HideButton")) {
        hideButton.m_button = row->GetComponentInChildren<engine::ui::Button>();
    }

    auto& boot = story.AddComponent<NovelBootView>();
    boot.engine = engine.get();
    boot.mainUi = &mainView;
    boot.controller = controller;
    // True for the in-game story alone: a prologue and a writer's play each turn it off.
    boot.isUseStartStoryLabel = !recipe.isPrologue && !recipe.isWriterPlay;
    boot.startLabel = recipe.startLabel;

    // With a null input the component stays idle, since its Update returns at once.
    auto& reader = story.AddComponent<StoryReaderInput>();
    reader.m_input = options.input;
    reader.m_engine = engine.get();
    reader.m_view = &view;

    // A writer's diagnostic line, off unless a debug screen turns it on.
    engine::GameObject& checker =
        view::AddAt(canvas, "ReadChecker", {0.0f, 1.0f}, {0.0f, 1.0f}, {12, -8}, {900, 36});
    auto& checkerComponent = checker.AddComponent<ADVReadChecker>();
    checkerComponent.m_text = &view::AddLabel(checker, "", 24, view::Palette::Ink,
                                              engine::ui::Text::Alignment::MiddleLeft);
    checkerComponent.m_advEngine = engine.get();
    checker.SetActive(false);

    if (!recipe.watchFolder.empty()) {
        engine::GameObject& overlay = view::AddFill(canvas, "WatchOverlay", 60, 360, 60, 60);
        view::AddPanel(overlay, {0.35f, 0.02f, 0.05f, 0.92f}, 24);
        // The watcher sits on the story object and not on the overlay, which starts inactive, so
        // hiding the message does not touch the watcher's own object.
        auto& watcher = story.AddComponent<ScenarioWatcher>();
        watcher.m_folder = recipe.watchFolder;
        watcher.m_engine = engine.get();
        watcher.m_overlay = &overlay;
        watcher.m_overlayText =
            &view::AddLabel(view::AddFill(overlay, "Lines", 36, 24, 36, 24), "", 30,
                            view::Palette::Ink, engine::ui::Text::Alignment::UpperLeft);
        overlay.SetActive(false);
    }
}

}  // namespace game
