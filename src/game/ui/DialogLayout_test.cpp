/*
 * Checks three things about dialog layouts: malformed content is refused with a message naming the
 * source and the fault, colour strings are read or rejected by their form, and the overlays still
 * produce a clickable OK dialog when the layout file is broken. The refusals run from a table of
 * JSON snippets. The last test writes its own file into a temporary folder, points the application
 * at it and drives the UI in a test scene.
 */
#include "game/ui/DialogLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/ui/testing/UiTestScene.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/SystemOverlays.h"

namespace game {
namespace {

struct BadLayoutCase {
    const char* json;
    const char* named;  // what the error must name
};

class BadLayoutTest : public testing::TestWithParam<BadLayoutCase> {};

TEST_P(BadLayoutTest, IsRefusedNamingTheFault) {
    // Every snippet is well-formed JSON, so a refusal has to come from Parse and not from the JSON
    // reader.
    auto json = base::ParseJson(GetParam().json);
    ASSERT_TRUE(json.ok());
    auto layout = DialogLayout::Parse(*json, "dialogs.json");
    ASSERT_FALSE(layout.ok());
    EXPECT_NE(layout.error().message.find("dialogs.json"), std::string::npos);
    EXPECT_NE(layout.error().message.find(GetParam().named), std::string::npos)
        << layout.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadLayoutTest,
    testing::Values(
        BadLayoutCase{R"([])", "not a JSON object"}, BadLayoutCase{R"({"frame": {}})", "dialogs"},
        BadLayoutCase{R"({"dialogs": {"Ok": {"elements": [{"type": "text", "name": "T"}]}}})",
                      "rect"},
        BadLayoutCase{R"({"dialogs": {"Ok": {"elements": [{"type": "gif", "name": "T",
                         "rect": [0, 0, 1, 1]}]}}})",
                      "unknown element type"},
        BadLayoutCase{R"({"dialogs": {"Ok": {"elements": [{"type": "image", "name": "a/b",
                         "rect": [0, 0, 1, 1]}]}}})",
                      "without '/'"},
        BadLayoutCase{R"({"frame": {"panel": "#12345"}, "dialogs": {}})", "bad colour"},
        BadLayoutCase{R"({"textStyles": {"title": {"align": "Diagonal"}}, "dialogs": {}})",
                      "Diagonal"}));

TEST(DialogLayoutColor, ReadsSixAndEightDigits) {
    // The last pair is the alpha: 0x80 is 128, so 128 / 255, about 0.5. With six digits alpha is
    // 1.
    EXPECT_EQ(ParseColor("#FF000080"), (engine::Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(ParseColor("#00ff00"), (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(ParseColor("00ff00"));
    EXPECT_FALSE(ParseColor("#00ff0g"));
}

TEST(SystemOverlaysLayout, AnUnreadableLayoutStillGivesWorkingDialogs) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("tobirune-layout-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "layout");
    // The array and the object are left open, so this fails as JSON before any layout rule
    // applies.
    std::ofstream(folder / "layout" / "dialogs.json") << "{\"dialogs\": [";
    // The folders have to be set before the scene is built, because building the overlays is what
    // reads the layout.
    engine::Application::SetFolders({folder.string(), folder.string(), folder.string()});
    base::CapturingLogSink log;
    {
        engine::ui::testing::UiTestScene ui(
            [](engine::Scene&, engine::GameObject& canvas) { BuildSystemOverlays(canvas); });
        EXPECT_TRUE(log.Contains("dialogs.json", base::Log::Level::Error));
        int oks = 0;
        auto* dialog = static_cast<DialogOk*>(Dialog::instance()->OpenDialog(Dialog::Type::Ok));
        ASSERT_NE(dialog, nullptr);
        dialog->SetText({"T", "m"});
        dialog->SetAction([&] { ++oks; });
        ASSERT_TRUE(ui.player().RunUntil([&] { return dialog->isOpen(); }, 10));
        ASSERT_TRUE(
            ui.events()
                .SimulateClick(ui.Find("Canvas/Dialog/DialogOk/Window/Frame/Panel/OkButton"))
                .ok());
        // The OK action runs after the close, so a few frames pass before it is counted.
        ui.player().RunFrames(3);
        EXPECT_EQ(oks, 1);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game
