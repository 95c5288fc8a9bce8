// The story's own files and their key when the run starts at the story, before any system scene
// holds the save store: what one run read is there for the next, and nothing is kept aside.
#include "game/story/NovelStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Log.h"
#include "game/save/SaveSettings.h"
#include "game/testing/AppTestFixture.h"
#include "novel/Engine.h"
#include "novel/FileEncryption.h"
#include "novel/SystemDataFile.h"
#include "novel/testing/NovelTestSupport.h"

namespace game {
namespace {

// An engine set up as the story scene sets up its own, booted on a one-line sheet.
std::unique_ptr<novel::Engine> StoryEngine() {
    auto story = std::make_unique<novel::Engine>();
    story->SetPersistentFolder(NovelStorage::Folder());
    NovelStorage::UseGameKey(story->encryption());
    story->Boot(
        novel::testing_support::MakeScript(novel::testing_support::Say("", "はじめまして")));
    return story;
}

TEST(NovelStorageTest, WithoutTheSystemSceneTheStoryKeepsItsFilesWithTheStoresKey) {
    testing::TestFolders folders;
    base::CapturingLogSink log;
    {
        auto story = StoryEngine();
        story->MarkRead("main.tsv:2");
        story->mutableConfig().autoWaitSeconds = 3.0f;
    }  // written as the engine goes, as at the end of a run
    {
        auto story = StoryEngine();
        EXPECT_TRUE(story->IsRead("main.tsv:2"));
        EXPECT_FLOAT_EQ(story->config().autoWaitSeconds, 3.0f);
        story->MarkRead("main.tsv:3");
    }
    EXPECT_EQ(log.Count("", base::Log::Level::Error), 0u) << log.Joined();
    EXPECT_FALSE(std::filesystem::exists(NovelStorage::Folder() / "system.dat.unreadable"));

    // The file is sealed with the key the save store reads from its settings, so the story
    // played later with the store there reads the same marks.
    auto settings = SaveSettings::LoadFile(SaveSettings::DefaultPath());
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    novel::FileEncryption storeKey;
    storeKey.SetKeyProvider([key = settings->novelKey] { return key; });
    const auto path = novel::SystemDataFile::PathIn(NovelStorage::Folder(), storeKey);
    EXPECT_EQ(path.filename(), "system.dat");
    const novel::SystemData data = novel::SystemDataFile::ReadOrSetAside(path, storeKey);
    EXPECT_EQ(data.readKeys.count("main.tsv:2"), 1u);
    EXPECT_EQ(data.readKeys.count("main.tsv:3"), 1u);
    EXPECT_EQ(log.Count("", base::Log::Level::Error), 0u) << log.Joined();
}

}  // namespace
}  // namespace game
