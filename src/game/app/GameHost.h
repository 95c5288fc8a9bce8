#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

#include "base/Result.h"
#include "engine/core/Player.h"
#include "engine/driver/DriverHost.h"
#include "engine/ui/EventSystem.h"
#include "game/app/LaunchOptions.h"

namespace engine {
class InputSystem;
class Platform;
class Renderer;
class SdlEventPump;
class ShiftedSystemClock;
class TextRenderer;
class Window;
namespace ui {
class EventSystem;
class InputModule;
class OffscreenTarget;
class UiRenderer;
}  // namespace ui
}  // namespace engine

namespace game {

// One run of the game as the program starts it: the data folders, the desktop's device
// services, the game's scenes on a Player, the ui's event system, and the first scene. Headless
// runs step a virtual clock by 1/60 s a frame and draw off screen only for screenshots; window runs
// step real time, read SDL's events and draw every frame. Drives frames for the driver script and
// for a plain run.
class GameHost final : public engine::DriverHost {
public:
    enum class Mode { Headless, Window, Num };

    // Sets the folders from the options, registers the scenes and builds the player; fails when
    // the first scene is unknown or a window can't be made.
    static base::Result<std::unique_ptr<GameHost>> Create(const LaunchOptions& options);
    ~GameHost() override;

    // Builds the first scene, as a starting application does.
    base::Status Start();
    // Headless: runs `frames` frames. Window: runs in real time until the window closes.
    void RunPlain(int frames);

    Mode mode() const { return m_mode; }

    engine::Player& player() override { return *m_player; }
    // Pictures of the scenes are made on it: the window's renderer, or the off-screen one.
    engine::Renderer* pictureRenderer() const;
    // The keyboard and pointer; null in a headless run.
    engine::InputSystem* input() const { return m_input.get(); }
    void RunFrames(int count) override;
    void RunFor(double seconds) override;
    void AdvanceClocks(double seconds) override;
    void ShiftWallClock(double seconds) override;
    base::Status SaveScreenshot(const std::string& path) override;
    bool isClosed() const override;
    base::Status Click(engine::GameObject& object) override;
    base::Status Drag(engine::GameObject& object, float dx, float dy) override;
    base::Status Type(engine::GameObject& object, const std::string& text) override;
    base::Result<std::string> TextOf(const engine::GameObject& object) const override;

private:
    GameHost(Mode mode, std::string firstScene);

    // One frame: in a window, pumps events, runs a frame of the measured length and waits for
    // the next frame's turn; headless, one fixed step.
    void Step();

    // The longest a window run sleeps without a frame: per-frame timekeeping (which cuts a
    // frame to Time::MaximumDeltaTime) stays exact, and the idle cost is a few frames a second
    // that draw nothing.
    static constexpr double MaximumIdleSeconds = 0.25;

    base::Status OpenWindow(int width, int height);
    base::Status OpenOffscreen();
    // Hands the platform's services and the renderer to the game's managers; Detach takes
    // them back.
    void AttachServices();
    void DetachServices();

    Mode m_mode;
    std::string m_firstScene;
    int m_width = 1280;
    int m_height = 720;
    // Drawing outlives the scenes (their sprites hold textures of the renderer).
    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::ui::OffscreenTarget> m_offscreen;
    std::unique_ptr<engine::TextRenderer> m_textRenderer;
    std::unique_ptr<engine::ui::UiRenderer> m_uiRenderer;
    std::unique_ptr<engine::InputSystem> m_input;
    std::unique_ptr<engine::SdlEventPump> m_pump;
    // The device services the game's managers use; outlives the scenes.
    std::unique_ptr<engine::Platform> m_platform;
    engine::ShiftedSystemClock* m_shiftedClock = nullptr;  // owned by the player; window runs only
    std::unique_ptr<engine::Player> m_player;
    std::unique_ptr<engine::ui::EventSystem> m_events;
    std::unique_ptr<engine::ui::InputModule> m_inputModule;
    engine::Subscription m_renderSubscription;
    engine::Subscription m_showSubscription;
    engine::Subscription m_inputSubscription;
    engine::Subscription m_platformSubscription;
    bool m_closed = false;
    double m_lastFrameRealtime = 0.0;
};

}  // namespace game
