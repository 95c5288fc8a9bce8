#include "novel/ui/NovelScene.h"

#include <memory>

#include "base/Log.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "novel/Engine.h"
#include "novel/FolderAssetFileManager.h"
#include "novel/MessagePage.h"
#include "novel/ScenarioChecker.h"
#include "novel/ScriptBuilder.h"
#include "novel/ui/DemoGameStandIn.h"
#include "novel/ui/MixerSoundSink.h"
#include "novel/ui/NovelView.h"
#include "novel/ui/PictureCache.h"

namespace novel::ui {

base::Result<std::shared_ptr<const Script>> LoadScenarioFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "no scenario folder " + folder.string());
    }
    auto sheets = ScenarioChecker::ReadFolders({folder});
    if (!sheets) return sheets.error();
    if (sheets->empty()) {
        return base::Error::Make(base::Error::Code::NotFound,
                                 "no sheet (*.tsv) in " + folder.string());
    }
    ScriptBuilder builder;
    for (const auto& sheet : *sheets) builder.AddSheet(sheet.name, sheet.text);
    for (const auto& diagnostic : builder.diagnostics()) {
        base::Log::Error("novel: " + diagnostic.ToString());
    }
    auto script = builder.Build();
    if (script) return std::move(*script);
    return builder.BuildPartial();
}

base::Result<NovelView*> BuildNovelScene(engine::Scene& scene, const NovelSceneOptions& options) {
    auto script = LoadScenarioFolder(options.scenarioFolder);
    if (!script) return script.error();

    std::shared_ptr<engine::AudioMixer> ownMixer;
    engine::AudioMixer* mixer = options.mixer;
    if (!mixer) {
        engine::AudioMixer::Options audio;
        audio.device = options.audio == NovelSceneOptions::Audio::Device
                           ? engine::AudioMixer::DeviceChoice::Auto
                           : engine::AudioMixer::DeviceChoice::Silent;
        auto made = engine::AudioMixer::Create(audio);
        if (!made) return made.error();
        ownMixer = std::move(*made);
        mixer = ownMixer.get();
    }

    auto assets = std::make_shared<FolderAssetFileManager>(options.scenarioFolder / "assets");
    auto sound = std::make_shared<MixerSoundSink>(*mixer, *assets);
    auto pictures = std::make_shared<PictureCache>(*assets, options.renderer);
    auto engine = std::make_shared<Engine>();

    engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    NovelView& view = canvas.AddComponent<NovelView>();
    auto receiver = std::make_shared<DemoGameStandIn>(*engine, view);

    // Released newest first: the engine and its receiver go before what they borrow.
    if (ownMixer) view.Keep(ownMixer);
    view.Keep(assets);
    view.Keep(sound);
    view.Keep(pictures);
    view.Keep(engine);
    view.Keep(receiver);
    // A borrowed mixer is stepped by its owner.
    view.SetAudio(ownMixer.get(), sound.get());
    view.SetNameFormatter([standIn = receiver.get()](const Speaker& speaker) {
        return standIn->DisplayName(speaker);
    });

    if (!options.persistentFolder.empty()) engine->SetPersistentFolder(options.persistentFolder);
    engine->SetAssetFileManager(assets.get());
    engine->SetSoundSink(sound.get());
    engine->SetMessageReceiver(receiver.get());
    engine->Boot(*script);
    if (options.label.empty()) {
        engine->StartGame();
    } else {
        engine->StartGame(options.label);
    }
    view.Build(*engine, *pictures);
    return &view;
}

void RegisterNovelScene(engine::SceneManager& scenes, NovelSceneOptions options) {
    const std::string name = options.sceneName;
    scenes.RegisterScene(name, [options = std::move(options)](engine::Scene& scene) {
        if (auto built = BuildNovelScene(scene, options); !built) {
            base::Log::Error("novel: cannot play " + options.scenarioFolder.string() + ": " +
                             built.error().message);
        }
    });
}

}  // namespace novel::ui
