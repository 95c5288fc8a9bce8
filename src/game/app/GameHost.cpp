/*
 * Builds the game's player, platform, renderer and scenes into one host and runs its frames.
 * Create chooses between two modes: headless, with a virtual clock and an offscreen target, and
 * window, with a real clock, an SDL window and its events. Create comes first, then Start, then
 * the Run methods, which pass time through Step or straight through the player's RunFrame.
 * Folders, the scene history and the bundle manager's renderer are process-wide, so two hosts
 * alive at once would overwrite each other's.
 */
#include "game/app/GameHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "base/Log.h"
#include "base/StartupTrace.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/driver/ShiftedSystemClock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlEventPump.h"
#include "engine/net/WebRequestPump.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/app/GameScenes.h"
#include "game/audio/AudioUtility.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/bundles/ResourceLoader.h"
#include "game/define/SceneId.h"
#include "game/story/LocalNotificationManager.h"
#include "game/story/StoryScene.h"
#include "game/system/RuntimePermissionHelper.h"
#include "game/system/SceneController.h"
#include "game/system/ScreenManager.h"

namespace game {
namespace {

base::Error Failed(base::Error::Code code, std::string message) {
    return base::Error::Make(code, std::move(message));
}

base::Status MakeParentFolder(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "boot.png" has no parent, and there is nothing to make.
    if (parent.empty()) return base::Ok();
    std::error_code error;
    // A folder that already exists is no error here. The error_code form reports failure as a
    // value instead of throwing.
    std::filesystem::create_directories(parent, error);
    if (error) {
        return Failed(base::Error::Code::IoError,
                      "can't make the folder " + parent.string() + ": " + error.message());
    }
    return base::Ok();
}

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
}

}  // namespace

GameHost::GameHost(Mode mode, std::string firstScene)
    : m_mode(mode), m_firstScene(std::move(firstScene)) {}

GameHost::~GameHost() {
    // Stop drawing and reading pointers, then free the scenes, then what draws them.
    m_renderSubscription.Dispose();
    m_showSubscription.Dispose();
    m_inputSubscription.Dispose();
    m_platformSubscription.Dispose();
    // Made from the input system and the event system, so it goes before m_events.
    m_inputModule.reset();
    m_events.reset();
    m_player.reset();
    // Runs once the scenes are gone but while the renderer still exists, so the bundle manager
    // never holds a pointer to a freed renderer.
    DetachServices();
    // Scenes were given pointers to its services, so it has to outlive the player.
    m_platform.reset();
    // Draws through the renderer and text renderer, either the window's or the offscreen target's,
    // so it goes before both.
    m_uiRenderer.reset();
    m_pump.reset();
    m_textRenderer.reset();
    m_offscreen.reset();
    m_renderer.reset();
    // Last, because the renderer was created for this window.
    m_window.reset();
}

base::Result<std::unique_ptr<GameHost>> GameHost::Create(const LaunchOptions& options) {
    // Starts from the defaults and not from the current folders, so an override from an earlier
    // run in the same process does not carry over.
    engine::Application::Folders folders = engine::Application::DefaultFolders();
    if (!options.dataDir.empty()) folders.persistent = options.dataDir;
    if (!options.cacheDir.empty()) folders.temporaryCache = options.cacheDir;
    if (!options.contentDir.empty()) folders.readOnly = options.contentDir;
    engine::Application::SetFolders(folders);

    // A new run starts with no scene history.
    SceneController::ResetInstance();
    ResourceLoader::ResetInstance();

    const Mode mode = options.headless ? Mode::Headless : Mode::Window;
    // Each error return below destroys this partly built host, so the destructor has to cope with
    // members that are still empty.
    std::unique_ptr<GameHost> host(new GameHost(mode, options.scene));
    host->m_width = options.windowWidth;
    host->m_height = options.windowHeight;
    engine::DesktopPlatformOptions platform;
    platform.windowWidth = options.windowWidth;
    platform.windowHeight = options.windowHeight;
    // A scripted or headless run shows the test pattern where the desktop has no camera, so
    // its photo screenshots show a camera picture.
    if (options.headless || !options.script.empty()) {
        platform.noCamera = engine::DesktopPlatformOptions::NoCamera::TestPattern;
    }
    platform.shutterSound = [] { AudioUtility::PlaySeShutter(); };
    // Headless runs show no pages; a window run lays them over its window.
    platform.webPages = mode == Mode::Headless ? engine::DesktopPlatformOptions::WebPages::NotShown
                                               : engine::DesktopPlatformOptions::WebPages::Windowed;
    // The callback outlives this function but not the host, which owns the platform. Moving the
    // unique_ptr on return leaves the host's address unchanged.
    GameHost* self = host.get();
    platform.gameWindow = [self]() -> std::optional<engine::WebViewHostFrame> {
        // Asked when called, as the window opens only later. A headless host never has one.
        if (!self->m_window) return std::nullopt;
        const engine::PointI position = self->m_window->position();
        const engine::SizeI size = self->m_window->size();
        const engine::SizeI pixels = self->m_window->pixelSize();
        return engine::WebViewHostFrame{position.x,  position.y,   size.width,
                                        size.height, pixels.width, pixels.height};
    };
    host->m_platform = engine::MakeDesktopPlatform(platform);
    base::StartupTrace::Mark("platform");
    if (mode == Mode::Headless) {
        if (auto opened = host->OpenOffscreen(); !opened) return opened.error();
        // Virtual time stands still between frames, so results don't depend on how fast the
        // machine is.
        host->m_player = std::make_unique<engine::Player>(std::make_unique<engine::VirtualClock>());
        engine::ui::Canvas::SetScreenSize(
            {static_cast<float>(host->m_width), static_cast<float>(host->m_height)});
    } else {
        if (auto opened = host->OpenWindow(options.windowWidth, options.windowHeight); !opened) {
            return opened.error();
        }
        auto clock = std::make_unique<engine::ShiftedSystemClock>();
        // The player takes the clock over in the next line. This borrowed pointer is good as long
        // as the player lives, and stays null in headless runs.
        host->m_shiftedClock = clock.get();
        host->m_player = std::make_unique<engine::Player>(std::move(clock));
    }
    // The engine's pump carries every web request of the run; headless frames give requests in
    // flight up to a frame's length of real time, so a headless `wait 3` leaves a server up to
    // three real seconds, and frames with nothing in flight stay instant.
    auto requests = std::make_unique<engine::WebRequestPump>();
    // Taken before the move for the same reason: the player owns the pump and the scenes only
    // borrow it.
    engine::WebRequestPump* pump = requests.get();
    host->m_player->SetRequestPump(std::move(requests),
                                   mode == Mode::Headless ? engine::Player::RequestWait::UpToAFrame
                                                          : engine::Player::RequestWait::None);
    // Needs the renderer, so it follows OpenOffscreen or OpenWindow.
    host->AttachServices();
    engine::Platform* services = host->m_platform.get();
    // Platform services are updated ahead of the scenes in each frame. The destructor disposes of
    // this subscription before it frees the platform.
    host->m_platformSubscription =
        host->m_player->beforeUpdate.Subscribe([services] { services->Update(); });
    engine::Renderer* renderer = host->pictureRenderer();
    GameServices scenesServices;
    scenesServices.pictures = renderer;
    scenesServices.requests = pump;
    scenesServices.permissions = &host->m_platform->permissions();
    scenesServices.screen = &host->m_platform->screen();
    scenesServices.notifications = &host->m_platform->notifications();
    scenesServices.webView = &host->m_platform->webView();
    scenesServices.cameras = &host->m_platform->cameras();
    scenesServices.imagePicker = &host->m_platform->imagePicker();
    scenesServices.photos = &host->m_platform->photos();
    scenesServices.share = &host->m_platform->share();
    RegisterGameScenes(host->m_player->sceneManager(), scenesServices);
    // Only OpenWindow makes an input system, so in headless runs the story scenes get a null one.
    RegisterStoryScenes(host->m_player->sceneManager(), {renderer, host->m_input.get()});
    base::StartupTrace::Mark("scenes registered");
    // Checked after both registrations, so a story scene can be the first scene too.
    if (!host->m_player->sceneManager().IsRegistered(options.scene)) {
        return Failed(base::Error::Code::NotFound,
                      "no scene named '" + options.scene + "'; the scenes are " + GameSceneList());
    }

    // Needed in both modes, since Click, Drag and Type go through it. Only a window run adds the
    // module that feeds it real input.
    host->m_events = std::make_unique<engine::ui::EventSystem>(host->m_player->sceneManager());
    if (mode == Mode::Window) {
        host->m_inputModule =
            std::make_unique<engine::ui::InputModule>(*host->m_input, *host->m_events);
        host->m_inputSubscription = host->m_inputModule->AttachTo(*host->m_player);
        host->m_renderSubscription = host->m_uiRenderer->AttachTo(*host->m_player);
        engine::Window* window = host->m_window.get();
        // Runs for every drawn frame, but the isShown check lets only the first one show the
        // window.
        host->m_showSubscription =
            host->m_uiRenderer->beforePresent.Subscribe([window](engine::Renderer&) {
                if (!window->isShown()) {
                    base::StartupTrace::Mark("first frame drawn");
                    window->Show();
                }
            });
    }
    return host;
}

base::Status GameHost::OpenWindow(int width, int height) {
    // With no display SDL may fall back to an invisible window that never closes; refuse
    // instead, unless a video driver is asked for by name.
    if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY") &&
        !HasEnvironment("SDL_VIDEODRIVER")) {
        return Failed(base::Error::Code::Unsupported,
                      "no display ($DISPLAY and $WAYLAND_DISPLAY are unset); run with --headless");
    }
    engine::Window::Options options;
    options.size = {width, height};
    // Shown with the first finished frame (see the renderer's beforePresent below), so the
    // player never sees an empty window and nothing waits for the desktop before it.
    options.visibility = engine::Window::Visibility::Hidden;
    options.drawing = engine::Window::Drawing::Auto;
    auto window = engine::Window::Create(options);
    if (!window) {
        return Failed(base::Error::Code::Unsupported,
                      "can't open a window (" + window.error().message +
                          "); run with --headless where there is no display");
    }
    // From here the members are filled one by one in the order they depend on each other: window,
    // renderer, text renderer, UI renderer.
    m_window = std::move(window).value();
    base::StartupTrace::Mark("window");
    auto renderer = engine::Renderer::CreateForWindow(*m_window, engine::Renderer::VSync::On);
    if (!renderer) return renderer.error();
    m_renderer = std::move(renderer).value();
    base::StartupTrace::Mark("renderer");
    auto text = engine::TextRenderer::Create(*m_renderer, {});
    if (text) {
        m_textRenderer = std::move(text).value();
    } else {
        // A missing font is not fatal: the UI renderer gets a null text renderer and the game runs
        // on.
        base::Log::Warning("No font for texts: " + text.error().message);
    }
    base::StartupTrace::Mark("fonts");
    m_uiRenderer = std::make_unique<engine::ui::UiRenderer>(*m_renderer, m_textRenderer.get());
    m_input = std::make_unique<engine::InputSystem>();
    // Writes into the input system, which therefore has to be made first.
    m_pump = std::make_unique<engine::SdlEventPump>(*m_input);
    // The window losing focus is the desktop's going to the background.
    m_input->SetFocusHandler([this](bool focused) {
        // The game's own web page taking the focus (a click on it) is no trip to the
        // background: the game goes on, and the wait must not count that time twice.
        if (!focused && m_platform && m_platform->webView().isVisible()) return;
        // The handler is installed before Create makes the player, so a focus change may come
        // while there is none.
        if (m_player) m_player->SetPaused(!focused);
    });
    return base::Ok();
}

// The offscreen target brings its own renderers, so m_renderer and m_textRenderer stay empty in
// this mode. Code that needs a renderer has to ask pictureRenderer instead.
base::Status GameHost::OpenOffscreen() {
    auto target = engine::ui::OffscreenTarget::Create(
        m_width, m_height, engine::ui::OffscreenTarget::Text::DefaultFont);
    if (!target) return target.error();
    m_offscreen = std::move(target).value();
    if (!m_offscreen->hasText()) base::Log::Warning("Screenshots are drawn without texts");
    m_uiRenderer = std::make_unique<engine::ui::UiRenderer>(m_offscreen->renderer(),
                                                            m_offscreen->textRenderer());
    return base::Ok();
}

void GameHost::AttachServices() {
    // Pictures from bundles must be made for the renderer that will draw them, so this is the same
    // choice pictureRenderer makes.
    AssetBundleManager::SetRenderer(m_offscreen ? &m_offscreen->renderer() : m_renderer.get());
    AssetBundleManager::InstallSceneBundleLoader();
}

void GameHost::DetachServices() {
    AssetBundleManager::SetRenderer(nullptr);
    ResourceLoader::instance().SetBundleLoader(nullptr);
}

base::Status GameHost::Start() {
    if (!m_player->Start(m_firstScene)) {
        return Failed(base::Error::Code::NotFound,
                      "the scene '" + m_firstScene + "' couldn't be started");
    }
    // Frame lengths are measured from here, so the time spent on starting the scene is left out.
    m_lastFrameRealtime = m_player->clock().realtimeSeconds();
    return base::Ok();
}

void GameHost::Step() {
    if (m_mode == Mode::Headless) {
        // Each headless frame has the same length, however long it really took.
        m_player->RunFrame(engine::Player::DefaultFrameSeconds);
        return;
    }
    // Real time: the frame lasts as long as it took since the last one, paced to 60 a second.
    // While no frame is due (a still screen, nothing moving or waiting on time) the loop sleeps
    // in SDL's event wait, up to the next wake time; input or a window event wakes it at once.
    const double frameLength = engine::Player::DefaultFrameSeconds;
    // The first frame runs at once, one frame long.
    if (engine::Time::frameCount() == 0) {
        // Set one frame back, the pacing below finds nothing left to wait for.
        m_lastFrameRealtime = m_player->clock().realtimeSeconds() - frameLength;
    }
    const double spent = m_player->clock().realtimeSeconds() - m_lastFrameRealtime;
    const double idle = std::min(m_player->idleSeconds(), MaximumIdleSeconds);
    // With a frame of 16.7 ms and 4 ms spent, 12.7 ms are left. An idle time of 500 ms is longer,
    // so the loop waits for an event for up to 500 ms. An idle time of 5 ms is shorter, so only
    // the sleep below runs.
    if (idle > frameLength - spent) m_pump->WaitForEvent(idle);
    // Measured again because an event may have ended the wait early. The rest of the frame is
    // still slept out, so a stream of events can't push the rate above 60 a second.
    const double paced = m_player->clock().realtimeSeconds() - m_lastFrameRealtime;
    if (paced < frameLength) {
        std::this_thread::sleep_for(std::chrono::duration<double>(frameLength - paced));
    }
    // Polled after the waiting, so the frame sees the newest input.
    m_pump->Poll();
    if (m_input->quitRequested()) {
        // Remembered, so isClosed stays true and the loops in the Run methods end.
        m_closed = true;
        return;
    }
    const double start = m_player->clock().realtimeSeconds();
    // Read before the frame runs, as running it moves the count. Counts 0, 1 and 2 give marks for
    // the first three frames.
    const bool traced = base::StartupTrace::enabled() && engine::Time::frameCount() < 3;
    m_player->RunFrame(static_cast<float>(start - m_lastFrameRealtime));
    // The start and not the end of this frame, so the frame's own work counts towards the length
    // of the next one.
    m_lastFrameRealtime = start;
    if (traced) base::StartupTrace::Mark("frame " + std::to_string(engine::Time::frameCount()));
}

void GameHost::RunFrames(int count) {
    // Checks before each step, so a quit in the middle ends the run with fewer frames than asked
    // for.
    for (int i = 0; i < count && !isClosed(); ++i) Step();
}

void GameHost::RunFor(double seconds) {
    if (m_mode == Mode::Headless) {
        // Whole frames first, then a shorter one for the rest: 0.02 s runs one frame of about
        // 0.0167 s and one of about 0.0033 s. The small threshold keeps a rounding remainder from
        // becoming a frame of its own.
        for (double left = seconds; left > 1e-9 && !isClosed();) {
            const float step =
                static_cast<float>(std::min<double>(left, engine::Player::DefaultFrameSeconds));
            m_player->RunFrame(step);
            left -= step;
        }
        return;
    }
    // The end is checked between steps, so a step that waits for events can carry the run somewhat
    // past it.
    const double end = m_player->clock().realtimeSeconds() + seconds;
    while (!isClosed() && m_player->clock().realtimeSeconds() < end) Step();
}

// The frame count matters only to a headless run. A window runs until it is closed or the game
// quits.
void GameHost::RunPlain(int frames) {
    if (m_mode == Mode::Headless) {
        RunFrames(frames);
        return;
    }
    while (!isClosed()) Step();
}

// Moves time without running a frame, so scenes notice the jump only in their next update.
void GameHost::AdvanceClocks(double seconds) {
    if (engine::VirtualClock* clock = m_player->virtualClock()) clock->Advance(seconds);
    if (m_shiftedClock) {
        m_shiftedClock->Advance(seconds);
        // The jump is not a frame: the next frame's length stays as measured.
        m_lastFrameRealtime += seconds;
    }
}

// Changes the date and time of day only. Frame lengths come from realtime, so m_lastFrameRealtime
// needs no correction here.
void GameHost::ShiftWallClock(double seconds) {
    if (engine::VirtualClock* clock = m_player->virtualClock()) clock->ShiftWall(seconds);
    if (m_shiftedClock) m_shiftedClock->ShiftWall(seconds);
}

// Two ways to end: the window asked to close, or the game itself asked to quit.
bool GameHost::isClosed() const { return m_closed || engine::Application::quitRequested(); }

// Draws the scenes as they stand. No player frame runs, so taking a picture moves neither the
// clocks nor the game.
base::Status GameHost::SaveScreenshot(const std::string& path) {
    if (auto folder = MakeParentFolder(path); !folder) return folder;
    if (m_mode == Mode::Window) {
        // Draw the frame afresh and read it before it is shown.
        m_renderer->BeginFrame();
        m_uiRenderer->Draw(m_player->sceneManager());
        base::Status saved = m_renderer->SaveScreenshot(path);
        m_renderer->EndFrame();
        return saved;
    }
    // Draw, capture, then save: the capture takes the finished picture that SavePng writes out.
    m_uiRenderer->RenderFrame(m_player->sceneManager());
    if (auto captured = m_offscreen->Capture(); !captured) return captured;
    return m_offscreen->SavePng(path);
}

// Goes through the event system and not straight to the object, so a simulated click can fail and
// its reason reaches the caller.
base::Status GameHost::Click(engine::GameObject& object) { return m_events->SimulateClick(object); }

base::Status GameHost::Drag(engine::GameObject& object, float dx, float dy) {
    return m_events->SimulateDrag(object, {dx, dy});
}

base::Status GameHost::Type(engine::GameObject& object, const std::string& text) {
    bool takesText = false;
    for (const auto& component : object.components()) {
        // Destroyed components can still be in the list, and one of them must not make the object
        // count as a text field.
        if (!component->isDestroyed() &&
            dynamic_cast<engine::ui::ITextInputHandler*>(component.get())) {
            takesText = true;
        }
    }
    if (!takesText) {
        // Returns before the selection is touched, so a refused object leaves the current
        // selection as it was.
        return Failed(base::Error::Code::InvalidArgument, object.name() + " takes no text input");
    }
    // The text and the key below carry no target of their own. They go to the selected object, so
    // this has to come first.
    m_events->SetSelected(&object);
    m_events->SendText(text);
    // Ends the entry as the Enter key would, so handlers that wait for a submit run too.
    m_events->SendEditKey(engine::ui::EditKey::Submit);
    return base::Ok();
}

base::Result<std::string> GameHost::TextOf(const engine::GameObject& object) const {
    // A label wins over an input field on the same object. Only the object itself is asked, so a
    // button whose text sits on a child shows none.
    if (auto* label = object.GetComponent<engine::ui::Text>()) return label->plainText();
    if (auto* field = object.GetComponent<engine::ui::InputField>()) return field->text();
    return Failed(base::Error::Code::NotFound, object.name() + " shows no text");
}

// Picks the renderer of the current mode. The host keeps ownership, so the pointer is good only
// while the host lives.
engine::Renderer* GameHost::pictureRenderer() const {
    return m_offscreen ? &m_offscreen->renderer() : m_renderer.get();
}

}  // namespace game
