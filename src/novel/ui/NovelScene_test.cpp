/*
 * Loads the demo scenario from the source tree and expects a script with no logged error, then
 * expects an empty folder and a missing one to fail.
 */
#include "novel/ui/NovelScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/Log.h"
#include "novel/Script.h"

namespace novel::ui {
namespace {

const std::filesystem::path Demo =
    std::filesystem::path(TOBIRUNE_SOURCE_DIR) / "content" / "scenario" / "demo";

TEST(NovelSceneTest, ReadsTheDemoFolderWithoutComplaint) {
    // Made before the load, so that the errors logged on the way are caught for the last check of
    // this test.
    base::CapturingLogSink log;
    auto script = LoadScenarioFolder(Demo);
    ASSERT_TRUE(script.ok()) << script.error().message;
    EXPECT_NE((*script)->FindLabel("Start"), nullptr);
    EXPECT_FALSE((*script)->parameters().empty());
    EXPECT_FALSE(log.Contains("", base::Log::Level::Error)) << log.Joined();
}

TEST(NovelSceneTest, AFolderWithoutSheetsIsRefused) {
    // Per process: other build folders may run this test at the same moment.
    const auto empty = std::filesystem::temp_directory_path() /
                       ("tobirune-novel-ui-empty-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // The two folders fail at different checks of the loader: the first exists but holds no sheet,
    // the second is not there.
    for (const auto& folder : {empty, empty / "missing"}) {
        auto script = LoadScenarioFolder(folder);
        ASSERT_FALSE(script.ok());
        EXPECT_NE(script.error().message.find(folder.string()), std::string::npos)
            << script.error().message;
    }
    std::filesystem::remove_all(empty);
}

}  // namespace
}  // namespace novel::ui
