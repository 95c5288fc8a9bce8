#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Geometry.h"
#include "novel/UiManager.h"
#include "novel/ui/Captions.h"

namespace engine {
class AudioMixer;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace novel {
class Engine;
struct Speaker;
}  // namespace novel

namespace novel::ui {

class BacklogView;
class LayerView;
class MenuView;
class MessageWindowView;
class MixerSoundSink;
class PictureCache;
class SelectionView;

// The playback UI of one scenario engine, on the canvas object it sits on: layers, a screen-wide
// tap area, the message window, choices, the menu, the back log and an end card. Each frame it
// steps the engine by the frame time (unless the game steps it), then every view reads the
// engine's models. Player actions go back to the engine as its own calls (OnInput, Select, UI
// status, skip and auto); the engine never learns of the view.
//
// Objects under the canvas: Layers, Tap, MessageWindow, Selections, Menu, Backlog, Loading,
// EndCard.
class NovelView final : public engine::Component {
public:
    NovelView();
    ~NovelView() override;

    // Builds the views under this component's object. The engine and the pictures are borrowed
    // and must outlive the view (Keep them here to tie them to it).
    void Build(Engine& engine, PictureCache& pictures);
    // Things the view owns for the scene's lifetime, released in reverse order after the views.
    void Keep(std::shared_ptr<void> owned) { m_owned.push_back(std::move(owned)); }
    // Steps the mixer and the sound sink each frame too; both borrowed.
    void SetAudio(engine::AudioMixer* mixer, MixerSoundSink* sound) {
        m_mixer = mixer;
        m_sound = sound;
    }
    // What the name plate shows for a speaker; by default the row's name text. The game maps
    // its speaker names (and names still to be hidden) here.
    using NameFormatter = std::function<std::string(const Speaker& speaker)>;
    void SetNameFormatter(NameFormatter formatter) { m_nameFormatter = std::move(formatter); }
    // Off when the game steps the engine itself.
    void SetStepsEngine(bool steps) { m_stepsEngine = steps; }
    // Off when the game moves on to its own end sequence instead of the end card.
    void SetShowsEndCard(bool shows) { m_showsEndCard = shows; }
    // The views' own words; set before Build.
    void SetCaptions(Captions captions) { m_captions = std::move(captions); }

    // Menu actions, also open to the game.
    void OnTap();
    // The mouse wheel: turning it up opens the back log, down reads on like a tap.
    void OnWheel(float notches);
    void OnClickBacklog();
    void OnCloseBacklog();
    void OnClickHideMessageWindow();
    void OnClickAuto(bool isOn);
    void OnClickSkip(bool isOn);

    // Fired on each tap on the screen or the message window, before the engine hears it.
    engine::Event<> tapped;
    // Fired when a press on the screen, the window or the choices' backdrop is released: how
    // far it moved (screen pixels, y up) and how long it was held (seconds). For gestures the
    // game reads, such as flicks towards a picture choice.
    engine::Event<engine::Vector2, double> swiped;

    Engine& engine() const { return *m_engine; }
    MessageWindowView& messageWindow() const { return *m_message; }
    LayerView& layers() const { return *m_layers; }
    SelectionView& selections() const { return *m_selections; }
    BacklogView& backlog() const { return *m_backlog; }
    MenuView& menu() const { return *m_menu; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Going to the background may be the last the program hears: read marks are kept then.
    void OnApplicationPause(bool paused) override;
    std::string typeName() const override { return "NovelView"; }

private:
    void Refresh(float deltaSeconds);
    // The views' own fades, folds and bobbing have ended.
    bool isSettled() const;

    Engine* m_engine = nullptr;
    std::unique_ptr<LayerView> m_layers;
    std::unique_ptr<MessageWindowView> m_message;
    std::unique_ptr<SelectionView> m_selections;
    Captions m_captions;
    std::unique_ptr<MenuView> m_menu;
    std::unique_ptr<BacklogView> m_backlog;
    engine::GameObject* m_loading = nullptr;
    engine::GameObject* m_endCard = nullptr;
    float m_endCardAlpha = 0.0f;
    engine::AudioMixer* m_mixer = nullptr;
    MixerSoundSink* m_sound = nullptr;
    bool m_stepsEngine = true;
    bool m_showsEndCard = true;
    NameFormatter m_nameFormatter;
    std::vector<std::shared_ptr<void>> m_owned;
};

}  // namespace novel::ui
