/*
 * Sets up the player and drives its frames in one of two modes. Headless runs on a virtual clock
 * with fixed frame lengths, so its time does not depend on how fast the machine is; window mode
 * measures real time and sleeps to hold the frame rate. Create has to succeed first, then Start
 * loads the first scene and takes the time from which Step measures. Clicks, drags, typing and
 * screenshots answer with an error here.
 */
#include "game/driver/GameHost.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/app/ResourceLoader.h"
#include "game/app/SceneController.h"
#include "game/app/SceneId.h"
#include "game/driver/ShiftedSystemClock.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

engine::Error Unavailable(const std::string& what) {
    return engine::Error::Make(engine::Error::Code::Unsupported, what);
}

}  // namespace

GameHost::GameHost(Mode mode, std::string firstScene)
    : m_mode(mode), m_firstScene(std::move(firstScene)) {}

GameHost::~GameHost() = default;

engine::Result<std::unique_ptr<GameHost>> GameHost::Create(const LaunchOptions& options) {
    // Options that were given replace single default folders; empty ones leave the default in
    // place. The result is set before the player is created.
    engine::Application::Folders folders = engine::Application::DefaultFolders();
    if (!options.dataDir.empty()) folders.persistent = options.dataDir;
    if (!options.cacheDir.empty()) folders.temporaryCache = options.cacheDir;
    if (!options.contentDir.empty()) folders.readOnly = options.contentDir;
    engine::Application::SetFolders(folders);

    // A new run starts with no scene history.
    SceneController::ResetInstance();
    ResourceLoader::ResetInstance();

    const Mode mode = options.headless ? Mode::Headless : Mode::Window;
    std::unique_ptr<GameHost> host(new GameHost(mode, options.scene));
    if (mode == Mode::Headless) {
        host->m_player = std::make_unique<engine::Player>(std::make_unique<engine::VirtualClock>());
    } else {
        auto clock = std::make_unique<ShiftedSystemClock>();
        // The player takes ownership of the clock in the next statement, so the plain pointer is
        // taken first. It is valid only as long as the player lives.
        host->m_shiftedClock = clock.get();
        host->m_player = std::make_unique<engine::Player>(std::move(clock));
    }
    RegisterGameScenes(host->m_player->sceneManager());
    // Checked after registration, so an unknown scene name is reported here and no host is handed
    // out.
    if (!host->m_player->sceneManager().IsRegistered(options.scene)) {
        return engine::Error::Make(engine::Error::Code::NotFound,
                                   "no scene named '" + options.scene + "'");
    }
    return host;
}

engine::Status GameHost::Start() {
    if (!m_player->Start(m_firstScene)) {
        return engine::Error::Make(engine::Error::Code::NotFound,
                                   "the scene '" + m_firstScene + "' couldn't be started");
    }
    // Taken after the scene has started, so the start-up time does not count as part of the first
    // frame.
    m_lastFrameRealtime = m_player->clock().realtimeSeconds();
    return engine::Ok();
}

void GameHost::Step() {
    if (m_mode == Mode::Headless) {
        m_player->RunFrame(engine::Player::DefaultFrameSeconds);
        return;
    }
    // Real time: the frame lasts as long as it took since the last one, paced to 60 a second.
    const double frameLength = engine::Player::DefaultFrameSeconds;
    const double now = m_player->clock().realtimeSeconds();
    const double spent = now - m_lastFrameRealtime;
    // At about 16.7 ms a frame, 10 ms spent leaves a sleep of 6.7 ms. After 40 ms there is no
    // sleep, and the frame is simply 40 ms long.
    if (spent < frameLength) {
        std::this_thread::sleep_for(std::chrono::duration<double>(frameLength - spent));
    }
    // Read again because a sleep can last longer than asked; the frame gets the time that really
    // passed. Keeping this start time, and not the end of RunFrame, makes the frame's own work
    // count towards the next one.
    const double start = m_player->clock().realtimeSeconds();
    m_player->RunFrame(static_cast<float>(start - m_lastFrameRealtime));
    m_lastFrameRealtime = start;
}

// Ends early when the host is closed, so fewer than `count` frames may run.
void GameHost::RunFrames(int count) {
    for (int i = 0; i < count && !isClosed(); ++i) Step();
}

void GameHost::RunFor(double seconds) {
    if (m_mode == Mode::Headless) {
        m_player->RunFor(seconds);
        return;
    }
    // The deadline is checked between frames, so the last frame can run past it.
    const double end = m_player->clock().realtimeSeconds() + seconds;
    while (!isClosed() && m_player->clock().realtimeSeconds() < end) Step();
}

// `frames` limits only a headless run; with a window the loop goes on until the host is closed.
void GameHost::RunPlain(int frames) {
    if (m_mode == Mode::Headless) {
        RunFrames(frames);
        return;
    }
    while (!isClosed()) Step();
}

void GameHost::AdvanceClocks(double seconds) {
    if (engine::VirtualClock* clock = m_player->virtualClock()) clock->Advance(seconds);
    if (m_shiftedClock) {
        // If the last frame was at 100 s and the clock jumps by 5, both values move to 105 and
        // their difference is unchanged. Without this the next frame would be 5 seconds too long.
        m_shiftedClock->Advance(seconds);
        // The jump is not a frame: the next frame's length stays as measured.
        m_lastFrameRealtime += seconds;
    }
}

// m_lastFrameRealtime is left alone, because frames are measured on the realtime reading and not
// on the wall clock.
void GameHost::ShiftWallClock(double seconds) {
    if (engine::VirtualClock* clock = m_player->virtualClock()) clock->ShiftWall(seconds);
    if (m_shiftedClock) m_shiftedClock->ShiftWall(seconds);
}

// Either the host's own flag or a quit request to the application ends the loops above.
bool GameHost::isClosed() const { return m_closed || engine::Application::quitRequested(); }

engine::Status GameHost::SaveScreenshot(const std::string& /*path*/) {
    return Unavailable("this build draws no frames (the render layer is not linked)");
}

engine::Status GameHost::Click(engine::GameObject& /*object*/) {
    return Unavailable("this build has no UI layer to click");
}

engine::Status GameHost::Drag(engine::GameObject& /*object*/, float /*dx*/, float /*dy*/) {
    return Unavailable("this build has no UI layer to drag");
}

engine::Status GameHost::Type(engine::GameObject& /*object*/, const std::string& /*text*/) {
    return Unavailable("this build has no UI layer to type into");
}

// Reports NotFound with the object's name, unlike the input calls above, which report Unsupported.
engine::Result<std::string> GameHost::TextOf(const engine::GameObject& object) const {
    return engine::Error::Make(engine::Error::Code::NotFound, object.name() + " shows no text");
}

}  // namespace game
