/*
 * Builds a UI scene on a 1920 by 1080 screen by default, and lets a test press objects by path and
 * step frames until a condition holds. The constructor hands a build callback to the UI test
 * scene, and that callback creates the managers, the button and the overlays, then runs the
 * caller's own additions. The callback writes the overlay handles and the click count back into
 * this object, where the accessors read them.
 */
#pragma once

// Test support: a system-like scene with the text tables, the localizer and the system
// overlays built from the shipped content, and a button of the scene under them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/External/Localizer.h"
#include "game/External/TextTableManager.h"
#include "game/ui/SystemOverlays.h"

namespace game::testing {

class DialogTestScene {
public:
    using Extra = std::function<void(engine::Scene&, engine::GameObject& canvas)>;

    explicit DialogTestScene(Extra extra = {}, engine::Vector2 screen = {1920, 1080})
        : m_ui(MakeBuild(this, std::move(extra)), screen) {}

    engine::ui::testing::UiTestScene& ui() { return m_ui; }
    engine::Player& player() { return m_ui.player(); }
    const SystemOverlays& overlays() const { return m_overlays; }
    int sceneClicks() const { return m_sceneClicks; }

    // Runs frames until the predicate holds (at most two seconds of frames).
    bool RunUntil(const std::function<bool()>& predicate) {
        return player().RunUntil(predicate, 120);
    }
    base::Status Click(const std::string& path) {
        return m_ui.events().SimulateClick(m_ui.Find(path));
    }

    static constexpr const char* DialogRoot = "Canvas/Dialog";

private:
    static engine::ui::testing::UiTestScene::Build MakeBuild(DialogTestScene* self, Extra extra) {
        // Runs while the argument for m_ui is evaluated, so the folders are set before the UI
        // scene exists and the text tables' relative paths can resolve against the content folder.
        engine::Application::SetFolders({"/nonexistent-data", "/nonexistent-cache",
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        // Holds a raw pointer to the fixture, also inside the button's handler, so the fixture
        // must stay at one address while the scene lives.
        return [self, extra](engine::Scene& scene, engine::GameObject& canvas) {
            engine::GameObject& managers = scene.CreateRoot("Managers");
            managers.AddComponent<External::TextTableManager>().settings = {
                {engine::SystemLanguage::Japanese, {"text/ja.json"}},
                {engine::SystemLanguage::ChineseSimplified, {"text/zh-Hans.json"}}};
            managers.AddComponent<External::Localizer>();
            auto& button = engine::ui::testing::UiTestScene::AddPanel(canvas, "SceneButton",
                                                                      {0, -200}, {400, 120})
                               .AddComponent<engine::ui::Button>();
            // A test can tell whether an overlay blocked a press: the count stays at 0 if the
            // press never reached this button.
            button.onClick.Add([self] { ++self->m_sceneClicks; });
            self->m_overlays = BuildSystemOverlays(canvas);
            // Comes last so that the additions find the managers and overlays in place; an empty
            // function is skipped because calling it would throw.
            if (extra) extra(scene, canvas);
        };
    }

    base::CapturingLogSink m_log;
    SystemOverlays m_overlays;
    int m_sceneClicks = 0;
    // Declared after the members the build callback writes, so they are initialized before it can
    // run and outlive the scene on destruction.
    engine::ui::testing::UiTestScene m_ui;
};

}  // namespace game::testing
