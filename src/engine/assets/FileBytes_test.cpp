/*
 * Checks the folder flush by itself and as part of the two writers, using real files in a
 * throwaway folder. Some cases move the whole process to another working folder for a moment,
 * because an empty folder path stands for it.
 */
#include "engine/assets/FileBytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "engine/assets/testing/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs the body in `folder` as the working folder and comes back.
template <typename Body>
void InFolder(const fs::path& folder, Body body) {
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    body();
    fs::current_path(previous);
}

TEST(SyncFolderTest, FlushesFoldersAndNamesOneItCannotOpen) {
    testing_support::TestFolder folder;
    ASSERT_TRUE(WriteFileAtomically(folder.path() / "file", AsBytes("bytes")).ok());

    EXPECT_TRUE(SyncFolder(folder.path()).ok());
    InFolder(folder.path(), [] { EXPECT_TRUE(SyncFolder({}).ok()) << "the working folder"; });
    // The first path does not exist; the second does, but is a file and not a folder. Both have to
    // fail.
    for (const fs::path& bad : {folder.path() / "missing", folder.path() / "file"}) {
        auto synced = SyncFolder(bad);
        ASSERT_FALSE(synced.ok()) << bad;
        EXPECT_EQ(synced.error().code, base::Error::Code::IoError);
        EXPECT_NE(synced.error().message.find(bad.string()), std::string::npos)
            << synced.error().message;
    }
}

// A bare file name has no parent in its path: the folder flushed is the working folder.
TEST(SyncFolderTest, AtomicWritesOfABareNameFlushTheWorkingFolder) {
    testing_support::TestFolder folder;
    InFolder(folder.path(), [] {
        auto replaced = WriteFileAtomically("settings.json", AsBytes("{}"));
        EXPECT_TRUE(replaced.ok()) << replaced.error().message;
        auto named = WriteNewFile({}, "photo", ".png", AsBytes("png"));
        // A failed ASSERT returns from the lambda only, so InFolder still goes back to the
        // previous working folder.
        ASSERT_TRUE(named.ok()) << named.error().message;
        EXPECT_EQ(*named, fs::path("photo.png"));
    });
    // Full paths show that the files landed in the test folder, not where the test was started.
    EXPECT_TRUE(FileHoldsBytes(folder.path() / "settings.json", AsBytes("{}")));
    EXPECT_TRUE(FileHoldsBytes(folder.path() / "photo.png", AsBytes("png")));
}

}  // namespace
}  // namespace engine
