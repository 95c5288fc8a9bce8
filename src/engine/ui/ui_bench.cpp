// Frame time of a busy screen drawn off screen at 1280x720: a dialog over a backdrop, a
// spinning busy icon, and 200 text labels; plus the raycast of one tap on that screen.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/testing/UiTestScene.h"

namespace engine::ui {
namespace {

using testing::UiTestScene;

// What a screen holds; the benchmark's argument switches parts off to see what each costs.
enum Parts { All = 0, NoShade = 1, NoLabels = 2, ClearOnly = 3 };

// Creates the parts in draw order: backdrop, labels, dialog, indicator. The parts value is
// compared as a whole and not as bit flags, so ClearOnly (3) is a case of its own that leaves the
// canvas empty.
void BuildScreen(GameObject& canvas, int parts) {
    if (parts == ClearOnly) return;
    UiTestScene::AddFullPanel(canvas, "Backdrop", Color{0.16f, 0.18f, 0.26f, 1});
    GameObject& labels = canvas.CreateChild("Labels");
    labels.transform().SetFill();
    // Without labels the loop runs zero times but the parent object stays, so NoLabels differs
    // from All only by the labels themselves.
    for (int i = 0; i < (parts == NoLabels ? 0 : 200); ++i) {
        GameObject& label = labels.CreateChild("Label" + std::to_string(i));
        // Eight columns 230 units apart and rows 40 units apart, with i / 8 as an integer
        // division. Label 9 is column 1, row 1, at (290, -80); the last one, 199, is column 7, row
        // 24, at (1670, -1000).
        label.transform().SetAnchoredRect({0, 1}, {60.0f + (i % 8) * 230, -40.0f - (i / 8) * 40},
                                          {220, 40});
        label.transform().SetPivot({0, 0.5f});
        Text& text = label.AddComponent<Text>();
        text.SetText("項目 " + std::to_string(i) + " <color=#FFD080>★</color>");
        text.SetFontSize(28);
    }
    GameObject& dialog = canvas.CreateChild("Dialog");
    dialog.transform().SetFill();
    dialog.AddComponent<CanvasGroup>();
    if (parts != NoShade) UiTestScene::AddFullPanel(dialog, "Shade", Color{0, 0, 0, 0.5f});
    GameObject& panel =
        UiTestScene::AddPanel(dialog, "Panel", {0, 0}, {1000, 600}, Color{0.97f, 0.95f, 1, 1});
    panel.GetComponent<Image>()->SetCornerRadius(36);
    GameObject& title = panel.CreateChild("Title");
    title.transform().SetAnchoredRect({0.5f, 1}, {0, -80}, {900, 100});
    Text& titleText = title.AddComponent<Text>();
    titleText.SetText("お知らせ");
    titleText.SetFontSize(60);
    titleText.SetColor({0.2f, 0.15f, 0.3f, 1});
    titleText.SetAlignment(Text::Alignment::MiddleCenter);
    GameObject& message = panel.CreateChild("Message");
    message.transform().SetAnchoredRect({0.5f, 0.5f}, {0, 20}, {860, 220});
    Text& messageText = message.AddComponent<Text>();
    messageText.SetText(
        "次の章が読めるようになるまで、あと12時間お待ちください。アイテムを使うと待ち時間を短くでき"
        "ます。");
    messageText.SetFontSize(40);
    messageText.SetColor({0.2f, 0.2f, 0.2f, 1});
    // The first pass makes Ok at x = -200, the second Cancel at x = 200.
    for (int i = 0; i < 2; ++i) {
        GameObject& button =
            UiTestScene::AddPanel(panel, i ? "Cancel" : "Ok", {i ? 200.0f : -200.0f, -220},
                                  {340, 100}, Color{0.9f, 0.4f, 0.5f, 1});
        button.GetComponent<Image>()->SetCornerRadius(40);
        button.AddComponent<Button>();
        GameObject& label = button.CreateChild("Label");
        label.transform().SetFill();
        Text& text = label.AddComponent<Text>();
        text.SetText(i ? "キャンセル" : "OK");
        text.SetFontSize(44);
        text.SetAlignment(Text::Alignment::MiddleCenter);
    }
    GameObject& indicator = canvas.CreateChild("Indicator");
    indicator.transform().SetFill();
    // Uses the default Color::Clear() of AddFullPanel. As part of the last child of the canvas it
    // comes after the dialog in draw order.
    UiTestScene::AddFullPanel(indicator, "Block");
    UiTestScene::AddPanel(indicator, "Icon", {860, -440}, {120, 120}, Color{1, 1, 1, 0.9f});
}

// Needs both a renderer and a font; without them it reports a skip and returns before the scene is
// built or the timed loop entered.
void BM_RenderBusyScreen(benchmark::State& state) {
    auto target = OffscreenTarget::Create(1280, 720, OffscreenTarget::Text::DefaultFont);
    if (!target.ok() || !(*target)->hasText()) {
        state.SkipWithError("no off-screen renderer or font");
        return;
    }
    const int parts = static_cast<int>(state.range(0));
    // The screen size is passed explicitly to match the 1280x720 target, since UiTestScene
    // defaults to 1920x1080.
    UiTestScene ui([parts](Scene&, GameObject& canvas) { BuildScreen(canvas, parts); },
                   {1280, 720});
    UiRenderer renderer((*target)->renderer(), (*target)->textRenderer());
    // Looked up on the scene and not with UiTestScene::Find, whose assert would fail for
    // ClearOnly, where no icon is built. The loop therefore tests the pointer.
    GameObject* icon = ui.scene().Find("Canvas/Indicator/Icon");
    float angle = 0;
    renderer.RenderFrame(ui.player().sceneManager());  // glyphs cached, layouts made
    for (auto _ : state) {
        // A new angle in each iteration keeps consecutive frames from being identical.
        angle -= 6;
        if (icon) icon->transform().SetLocalRotation(angle);
        renderer.RenderFrame(ui.player().sceneManager());
    }
}
// Each Arg registers a separate run, and its value arrives as state.range(0).
BENCHMARK(BM_RenderBusyScreen)
    ->Arg(All)
    ->Arg(NoShade)
    ->Arg(NoLabels)
    ->Arg(ClearOnly)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Uses no renderer, so it also runs where the drawing benchmark is skipped. The scene is built
// once, outside the timed loop.
void BM_RaycastBusyScreen(benchmark::State& state) {
    UiTestScene ui([](Scene&, GameObject& canvas) { BuildScreen(canvas, All); }, {1280, 720});
    for (auto _ : state) {
        // Keeps the compiler from dropping a raycast whose result is otherwise unused.
        benchmark::DoNotOptimize(ui.events().Raycast({640, 200}));
    }
}
BENCHMARK(BM_RaycastBusyScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine::ui

BENCHMARK_MAIN();
