#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "base/Result.h"

namespace engine {
class AudioMixer;
class Renderer;
class Scene;
class SceneManager;
}  // namespace engine

namespace novel {
class Script;
}

namespace novel::ui {

class NovelView;

// What a scene that plays one scenario folder needs.
struct NovelSceneOptions {
    std::string sceneName = "Novel";
    // Every *.tsv under it is a sheet; pictures and sounds are read from its "assets" folder.
    std::filesystem::path scenarioFolder;
    // Where the play starts; empty: the engine's start label ("Start").
    std::string label;
    // System data (read marks, configuration); empty: nothing is written.
    std::filesystem::path persistentFolder;
    // Pictures become textures of this renderer, which must draw the scene and outlive it;
    // null paints each picture in its average colour.
    engine::Renderer* renderer = nullptr;
    // The game's mixer, so its sound options apply; borrowed, must outlive the scene. Null: the
    // scene makes its own, silent or on the sound device as `audio` says.
    engine::AudioMixer* mixer = nullptr;
    enum class Audio { Silent, Device, Num };
    Audio audio = Audio::Silent;
};

// Builds a scene that plays the folder's scenario: a canvas at the 1920x1080 reference with a
// NovelView over an engine that owns everything it needs (assets, sounds, pictures, a stand-in
// for the game's messages), and starts the play. Sheet problems are logged with file and line
// and what could be read still plays. Fails, changing nothing, when the folder has no sheet or
// cannot be read.
base::Result<NovelView*> BuildNovelScene(engine::Scene& scene, const NovelSceneOptions& options);

// Every sheet (*.tsv) under the folder, parsed into one script. Sheet problems are logged with
// file and line and what could be read is kept. Fails when the folder is missing, cannot be
// read or holds no sheet.
base::Result<std::shared_ptr<const Script>> LoadScenarioFolder(const std::filesystem::path& folder);

// Registers the builder under options.sceneName; a failed build logs why and leaves the scene
// empty.
void RegisterNovelScene(engine::SceneManager& scenes, NovelSceneOptions options);

}  // namespace novel::ui
