// Draws a 1280x720 frame off screen with the system overlays as the game builds them: an open
// OK dialog, the busy indicator turning, and 200 text labels of a scene below. Each iteration
// runs one game frame (animator, spinner, routines) and renders it. Reports the median of the
// repetitions and the peak resident memory:
//   build/bin/ui_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// The InAWindow case draws the same frame into a shown window through the accelerated renderer
// (OpenGL; Mesa's under Xvfb) and presents it (vsync off), beside the off-screen cases; it needs
// a display, such as
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bin/ui_bench
// and is refused when the window gets no accelerated renderer. At the end it prints the frame
// time in the window over the same frame's off screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "base/Log.h"
#include "base/PeakMemory.h"
#include "engine/core/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/External/TextTableManager.h"
#include "game/system/Indicator.h"
#include "game/ui/Dialog.h"
#include "game/ui/SystemOverlays.h"

namespace {

using engine::GameObject;

struct Bench {
    // Drawing outlives the scene: its sprites hold textures of the renderer.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> windowRenderer;
    std::unique_ptr<engine::TextRenderer> windowText;
    std::unique_ptr<engine::ui::OffscreenTarget> target;
    std::unique_ptr<engine::ui::testing::UiTestScene> scene;
    std::unique_ptr<engine::ui::UiRenderer> renderer;
};

void AddLabels(GameObject& canvas) {
    static const char* Samples[] = {
        "はじめる",    "設定", "アルバム",   "ショップ",         "第12話 前編",
        "コイン 1200", "OK",   "キャンセル", "通知をオンにする", "<color=#FFCC00>NEW</color> 限定"};
    GameObject& labels = canvas.CreateChild("Labels");
    labels.transform().SetFill();
    for (int i = 0; i < 200; ++i) {
        GameObject& label = labels.CreateChild("Label" + std::to_string(i));
        const float x = -840.0f + static_cast<float>(i % 10) * 186.0f;
        const float y = 480.0f - static_cast<float>(i / 10) * 50.0f;
        label.transform().SetAnchoredRect({0.5f, 0.5f}, {x, y}, {180, 44});
        auto& text = label.AddComponent<engine::ui::Text>();
        text.SetText(Samples[i % 10]);
        text.SetFontSize(28);
        text.SetColor({0.9f, 0.88f, 0.92f, 1});
        text.SetAlignment(engine::ui::Text::Alignment::MiddleCenter);
    }
}

// What a frame holds besides the 200 labels.
enum class Overlays { None, Dialog, DialogAndIndicator, Num };

// Where the frame goes: a software surface, or a window shown on the display.
enum class Output { Offscreen, Window, Num };

// Seconds per frame of the last run of the dialog, indicator and labels frame, per output.
double g_frameSeconds[static_cast<int>(Output::Num)] = {};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

// The renderer and text renderer frames are drawn with.
engine::Renderer& FrameRenderer(Bench& b) {
    return b.windowRenderer ? *b.windowRenderer : b.target->renderer();
}
engine::TextRenderer* FrameText(Bench& b) {
    return b.windowRenderer ? b.windowText.get() : b.target->textRenderer();
}

Bench MakeBench(Overlays overlays, Output output = Output::Offscreen) {
    {
        Bench b;
        engine::Application::SetFolders({"/nonexistent-data", "/nonexistent-cache",
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        if (output == Output::Window) {
            engine::Window::Options options;
            options.size = {1280, 720};
            auto window = engine::Window::Create(options);
            if (!window) Fail(window.error().message);
            b.window = std::move(window).value();
            auto renderer =
                engine::Renderer::CreateForWindow(*b.window, engine::Renderer::VSync::Off);
            if (!renderer) Fail(renderer.error().message);
            b.windowRenderer = std::move(renderer).value();
            auto text = engine::TextRenderer::Create(*b.windowRenderer, {});
            if (!text) Fail(text.error().message);
            b.windowText = std::move(text).value();
        } else {
            auto target = engine::ui::OffscreenTarget::Create(
                1280, 720, engine::ui::OffscreenTarget::Text::DefaultFont);
            if (!target) Fail(target.error().message);
            b.target = std::move(target).value();
        }
        b.scene = std::make_unique<engine::ui::testing::UiTestScene>(
            [](engine::Scene& scene, GameObject& canvas) {
                scene.CreateRoot("Managers").AddComponent<External::TextTableManager>().settings = {
                    {engine::SystemLanguage::Japanese, {"text/ja.json"}}};
                AddLabels(canvas);
                game::BuildSystemOverlays(canvas);
            },
            engine::Vector2{1280, 720});
        if (overlays == Overlays::None) {
            b.scene->player().RunFrames(30);
            b.renderer = std::make_unique<engine::ui::UiRenderer>(FrameRenderer(b), FrameText(b));
            return b;
        }
        game::DialogBase* dialog = game::Dialog::instance()->OpenDialog(game::Dialog::Type::Ok);
        auto* texts = External::TextTableManager::instance();
        dialog->SetText({texts->GetTextOrEmpty("Network-RetryDialogTitle"),
                         texts->GetTextOrEmpty("Network-RetryDialogMessage"),
                         texts->GetTextOrEmpty("Common-CacheClearDialogWarning")});
        if (overlays == Overlays::DialogAndIndicator) game::Indicator::instance()->Disp();
        b.scene->player().RunFrames(30);
        b.renderer = std::make_unique<engine::ui::UiRenderer>(FrameRenderer(b), FrameText(b));
        return b;
    }
}

void RunFrames(benchmark::State& state, Overlays overlays, Output output = Output::Offscreen) {
    base::PeakMemory::Reset();
    if (output == Output::Window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display; run under xvfb-run");
        return;
    }
    Bench bench = MakeBench(overlays, output);
    engine::Renderer& frames = FrameRenderer(bench);
    if (output == Output::Window) {
        if (!frames.isAccelerated()) {
            state.SkipWithError(("the window's renderer is '" + frames.driverName() +
                                 "', not an accelerated one")
                                    .c_str());
            return;
        }
        state.SetLabel(frames.driverName());
    }
    engine::Player& player = bench.scene->player();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        player.RunFrame(engine::Player::DefaultFrameSeconds);
        bench.renderer->RenderFrame(player.sceneManager());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (overlays == Overlays::DialogAndIndicator && state.iterations() > 0) {
        g_frameSeconds[static_cast<int>(output)] =
            seconds / static_cast<double>(state.iterations());
    }
    state.counters["draws"] = frames.stats().drawCalls;
    state.counters["peak_rss_MiB"] = base::PeakMemory::ResidentMiB();
}

void BM_DialogIndicatorAnd200Labels(benchmark::State& state) {
    RunFrames(state, Overlays::DialogAndIndicator);
}
void BM_DialogAnd200Labels(benchmark::State& state) { RunFrames(state, Overlays::Dialog); }
void BM_200LabelsOnly(benchmark::State& state) { RunFrames(state, Overlays::None); }
void BM_DialogIndicatorAnd200LabelsInAWindow(benchmark::State& state) {
    RunFrames(state, Overlays::DialogAndIndicator, Output::Window);
}
BENCHMARK(BM_DialogIndicatorAnd200Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogAnd200Labels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_200LabelsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogIndicatorAnd200LabelsInAWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What showing the frame in a window adds to drawing it off screen.
    const double offscreen = g_frameSeconds[static_cast<int>(Output::Offscreen)];
    const double window = g_frameSeconds[static_cast<int>(Output::Window)];
    if (offscreen > 0 && window > 0) {
        std::printf("offscreen_ms=%.2f window_ms=%.2f window_over_offscreen=%.2f\n",
                    offscreen * 1000, window * 1000, window / offscreen);
    }
    return 0;
}
