// Draws a 1280x720 frame off screen: a few rounded panels and 200 text labels in 1920x1080
// canvas units, as the UI does. Reports per-frame time; run with
// --benchmark_report_aggregates_only=true --benchmark_repetitions=N for the median.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <fstream>
#include <iterator>
#include <span>

#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"

namespace {

using namespace engine;

// The text renderer is created from the renderer, so it is declared after it: members are
// destroyed in reverse order, and the text renderer goes first.
struct Scene {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextRenderer> text;
    std::vector<std::string> labels;
};

// The scene is built on the first call and shared by the benchmarks that ask for it. They call
// this before their timed loop, which keeps the setup out of the measurement, and one that changes
// the scene must put it back.
Scene* MakeScene() {
    static Scene scene = [] {
        Scene s;
        s.renderer = std::move(Renderer::CreateOffscreen({1280, 720})).value();
        auto text = TextRenderer::Create(*s.renderer, {});
        if (!text) {
            std::fprintf(stderr, "%s\n", text.error().message.c_str());
            std::exit(1);
        }
        s.text = std::move(text).value();
        static const char* Samples[] = {"はじめる",
                                        "設定",
                                        "アルバム",
                                        "ショップ",
                                        "第12話 まだ見ぬ森へ",
                                        "Coins 1200",
                                        "OK",
                                        "キャンセル",
                                        "通知をオンにする",
                                        "<color=#FFCC00>NEW</color> 限定"};
        // The ten samples repeat in order, so each is drawn 20 times per frame; label 13 is
        // Samples[3].
        for (int i = 0; i < 200; ++i) s.labels.push_back(Samples[i % 10]);
        return s;
    }();
    return &scene;
}

// With cacheLayouts, layouts must point to at least one layout per label, in label order. Without
// it the pointer is not read and may be null.
void DrawFrame(Scene& scene, bool cacheLayouts, std::vector<TextLayout>* layouts) {
    Renderer& renderer = *scene.renderer;
    renderer.BeginFrame(Rgba8{30, 30, 40, 255}.ToColor());
    // One factor fits both axes, as the shapes are the same: 1920 * 2/3 = 1280 and 1080 * 2/3 =
    // 720.
    renderer.PushTransform(Matrix2D::Scale({1280.0f / 1920.0f, 1280.0f / 1920.0f}));
    renderer.FillRoundedRect({460, 240, 1000, 600}, 32, Rgba8{250, 246, 240, 255}.ToColor());
    // A radius of half the height gives the two buttons fully round ends.
    renderer.FillRoundedRect({520, 700, 380, 100}, 50, Rgba8{230, 120, 140, 255}.ToColor());
    renderer.FillRoundedRect({1020, 700, 380, 100}, 50, Rgba8{140, 140, 150, 255}.ToColor());
    // A radius of half the side makes this a circle, and alpha 160 makes the frame include
    // blending over the panel.
    renderer.FillRoundedRect({860, 440, 200, 200}, 100, Rgba8{255, 255, 255, 160}.ToColor());
    TextStyle style;
    style.fontSize = 28;
    style.color = Rgba8{60, 50, 50, 255}.ToColor();
    style.alignment = TextAnchor::MiddleCenter;
    for (size_t i = 0; i < scene.labels.size(); ++i) {
        // Ten columns of 190 by twenty rows of 54 cover 1900x1080 units. Label 57 is in column 7,
        // row 5, so its box starts at (1330, 270). The row needs the integer division to happen
        // before the cast.
        const RectF box{static_cast<float>(i % 10) * 190.0f, static_cast<float>(i / 10) * 54.0f,
                        190.0f, 54.0f};
        if (cacheLayouts) {
            scene.text->Draw((*layouts)[i], {box.x, box.y});
        } else {
            scene.text->DrawText(scene.labels[i], box, style);
        }
    }
    renderer.PopTransform();
    renderer.EndFrame();
}

// Passes the label strings each frame, so the time includes whatever DrawText does to lay them
// out; compare with the cached variant.
void BM_Frame200Labels(benchmark::State& state) {
    Scene& scene = *MakeScene();
    for (auto _ : state) DrawFrame(scene, false, nullptr);
    state.counters["drawCalls"] = scene.renderer->stats().drawCalls;
}
BENCHMARK(BM_Frame200Labels)->Unit(benchmark::kMillisecond);

void BM_Frame200CachedLabels(benchmark::State& state) {
    Scene& scene = *MakeScene();
    TextStyle style;
    style.fontSize = 28;
    style.color = Rgba8{60, 50, 50, 255}.ToColor();
    style.alignment = TextAnchor::MiddleCenter;
    std::vector<TextLayout> layouts;
    // Layouts are made outside the timed loop, so only their drawing is measured. Style, box and
    // scale repeat the values in DrawFrame; if one side changes, the two benchmarks no longer draw
    // the same picture.
    for (const std::string& label : scene.labels) {
        layouts.push_back(scene.text->Layout(label, style, {190, 54}, 1280.0f / 1920.0f));
    }
    for (auto _ : state) DrawFrame(scene, true, &layouts);
}
BENCHMARK(BM_Frame200CachedLabels)->Unit(benchmark::kMillisecond);

}  // namespace

// The parts of a frame on their own, to see where the time goes.
void BM_ClearOnly(benchmark::State& state) {
    Scene& scene = *MakeScene();
    for (auto _ : state) {
        scene.renderer->BeginFrame(Rgba8{30, 30, 40, 255}.ToColor());
        scene.renderer->EndFrame();
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);

void BM_PanelsOnly(benchmark::State& state) {
    Scene& scene = *MakeScene();
    std::vector<std::string> saved;
    // With the labels swapped out, DrawFrame's text loop runs zero times and only the clear and
    // the panels remain.
    saved.swap(scene.labels);
    for (auto _ : state) DrawFrame(scene, false, nullptr);
    // The scene is shared, so without this swap later benchmarks would draw no text.
    saved.swap(scene.labels);
}
BENCHMARK(BM_PanelsOnly)->Unit(benchmark::kMillisecond);

// The title's pictures (a 1920x1080 JPEG and two 1280x720 PNGs), decoded one after the other
// (0) or all at once (1), as the boot scene does.
void BM_DecodeTitlePictures(benchmark::State& state) {
    // The files are read before the timed loop, so disk access is not part of the result.
    std::vector<std::vector<std::byte>> files;
    for (const char* name : {"Title.jpg", "Logo_Studio.png", "Logo_Team.png"}) {
        std::ifstream in(std::string(TOBIRUNE_SOURCE_DIR "/content/pictures/Boot/") + name,
                         std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<char> chars((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::vector<std::byte> bytes(chars.size());
        std::memcpy(bytes.data(), chars.data(), chars.size());
        files.push_back(std::move(bytes));
    }
    // The spans only view the bytes in files, which must stay unchanged while they are used.
    std::vector<std::span<const std::byte>> pictures(files.begin(), files.end());
    const bool together = state.range(0) == 1;
    for (auto _ : state) {
        if (together) {
            // DoNotOptimize keeps the compiler from dropping a result nobody reads.
            benchmark::DoNotOptimize(Bitmap::DecodeAll(pictures));
        } else {
            for (const auto& bytes : pictures) benchmark::DoNotOptimize(Bitmap::Decode(bytes));
        }
    }
}
BENCHMARK(BM_DecodeTitlePictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
