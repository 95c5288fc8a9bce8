// The remaining wait on the my page: the controller's value drawn as hours, minutes, seconds.
#include "game/story/IntervalTimeView.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/story/IntervalTimeController.h"

namespace game {
namespace {

// Builds a small scene in which the view is wired to a real controller and text, so that the tests
// can change the time and read what is drawn.
class IntervalTimeViewTest : public ::testing::Test {
protected:
    // A scene with the controller, the text and its view; with or without the text tables.
    void Build(bool withTextTables, std::string format = {}) {
        // Data and cache go to temporary folders, while the content folder is the source tree's,
        // so the table format comes from the real text/ja.json.
        engine::Application::SetFolders({::testing::TempDir() + "/interval-view-data",
                                         ::testing::TempDir() + "/interval-view-cache",
                                         std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
        // The builder copies `withTextTables` and `format` and writes the created components to
        // the fixture's pointers, which are null until the scene is built.
        player.sceneManager().RegisterScene("System", [=, this](engine::Scene& scene) {
            if (withTextTables) {
                scene.CreateRoot("TextTableManager")
                    .AddComponent<External::TextTableManager>()
                    .settings = {{engine::SystemLanguage::Japanese, {"text/ja.json"}}};
            }
            engine::GameObject& root = scene.CreateRoot("IntervalTime");
            controller = &root.AddComponent<IntervalTimeController>();
            text = &root.CreateChild("Text").AddComponent<engine::ui::Text>();
            view = &root.AddComponent<IntervalTimeView>();
            view->m_controller = controller;
            view->m_text = text;
            view->m_format = format;
        });
        player.Start("System");
        // One frame lets the view's Start run and subscribe before a test reads the text.
        player.RunFrames(1);
    }

    base::CapturingLogSink log;
    engine::Player player{std::make_unique<engine::VirtualClock>()};
    IntervalTimeController* controller = nullptr;
    engine::ui::Text* text = nullptr;
    IntervalTimeView* view = nullptr;
};

TEST_F(IntervalTimeViewTest, ShowsHoursMinutesAndSecondsInTheTableFormat) {
    Build(true);
    // The controller's initial 0 is delivered on subscribing, so the text is drawn before the
    // first SetTime.
    EXPECT_EQ(text->text(), "00:00:00");
    controller->SetTime(3723000);
    EXPECT_EQ(text->text(), "01:02:03");
    // One millisecond short of 12 hours: 43199999 / 1000 drops the rest and gives 43199 seconds,
    // which is 11:59:59 and not rounded up.
    controller->SetTime(43200000 - 1);
    EXPECT_EQ(text->text(), "11:59:59");
    // The hours of a duration within its day.
    controller->SetTime(25 * 3600 * 1000);
    // 90000 seconds are 25 hours, and 25 % 24 leaves 1.
    EXPECT_EQ(text->text(), "01:00:00");
}

// A format set beforehand skips the look-up, so no tables are needed. Its plain placeholders add
// no leading zeros.
TEST_F(IntervalTimeViewTest, PassesTheThreeComponentsToTheFormat) {
    Build(false, "{0}h {1}m {2}s");
    view->SetTimeText(3723000);
    EXPECT_EQ(text->text(), "1h 2m 3s");
}

// With neither tables nor a format the dashes stay, whatever the time is.
TEST_F(IntervalTimeViewTest, ShowsDashesWithoutAFormat) {
    Build(false);
    EXPECT_EQ(text->text(), "--:--:--");
    controller->SetTime(3723000);
    EXPECT_EQ(text->text(), "--:--:--");
}

}  // namespace
}  // namespace game
