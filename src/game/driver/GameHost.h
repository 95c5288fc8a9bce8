#pragma once

#include <memory>
#include <string>

#include "engine/core/Player.h"
#include "engine/core/Result.h"
#include "game/app/LaunchOptions.h"
#include "game/driver/DriverHost.h"

namespace game {

class ShiftedSystemClock;

// One run of the game as the program starts it: the data folders, the game's scenes on a
// Player, and the first scene. Headless runs step a virtual clock by 1/60 s a frame; window
// runs step real time. Drives frames for the driver script and for a plain run.
class GameHost final : public DriverHost {
public:
    enum class Mode { Headless, Window, Num };

    // Sets the folders from the options, registers the scenes and builds the player; fails when
    // the first scene is unknown or a window can't be made.
    static engine::Result<std::unique_ptr<GameHost>> Create(const LaunchOptions& options);
    ~GameHost() override;

    // Builds the first scene, as a starting application does.
    engine::Status Start();
    // Headless: runs `frames` frames. Window: runs in real time until the window closes.
    void RunPlain(int frames);

    Mode mode() const { return m_mode; }

    engine::Player& player() override { return *m_player; }
    void RunFrames(int count) override;
    void RunFor(double seconds) override;
    void AdvanceClocks(double seconds) override;
    void ShiftWallClock(double seconds) override;
    engine::Status SaveScreenshot(const std::string& path) override;
    bool isClosed() const override;
    engine::Status Click(engine::GameObject& object) override;
    engine::Status Drag(engine::GameObject& object, float dx, float dy) override;
    engine::Status Type(engine::GameObject& object, const std::string& text) override;
    engine::Result<std::string> TextOf(const engine::GameObject& object) const override;

private:
    GameHost(Mode mode, std::string firstScene);

    // One frame: in a window, pumps events, runs a frame of the measured length and waits for
    // the next frame's turn; headless, one fixed step.
    void Step();

    Mode m_mode;
    std::string m_firstScene;
    ShiftedSystemClock* m_shiftedClock = nullptr;  // owned by the player; window runs only
    std::unique_ptr<engine::Player> m_player;
    bool m_closed = false;
    double m_lastFrameRealtime = 0.0;
};

}  // namespace game
