/*
 * Checks saving, loading and setting aside of files by running the real calls against a temporary
 * application's data folder. The tests then look at that folder directly, so they compare what a
 * call reports with what it left on disk. The fixture owns the folder and clears the stop hook,
 * which is shared static state.
 */
#include "game/External/SaveDataUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/testing/TableTesting.h"

namespace External {
namespace {

namespace fs = std::filesystem;
using game::testing::TemporaryApplication;

class SaveDataUtilTest : public ::testing::Test {
protected:
    // The flag is static and outlives the test; left on, it would make later saves in the same
    // process fail. The destructor runs even when an ASSERT ends the test early.
    ~SaveDataUtilTest() override { SaveDataUtil::SetStopBeforeRenameForTesting(false); }

    // Views the characters without copying, so the text must outlive the span.
    static std::span<const std::uint8_t> Bytes(std::string_view text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    TemporaryApplication app;
};

TEST_F(SaveDataUtilTest, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    ASSERT_TRUE(SaveDataUtil::CreateDirectory("Save/Nested").ok());
    ASSERT_TRUE(SaveDataUtil::Save("Save/Nested/a", Bytes("first"), "").ok());
    ASSERT_TRUE(SaveDataUtil::Save("Save/Nested/a", Bytes("second"), "").ok());
    EXPECT_EQ(TemporaryApplication::ReadFile(app.data() / "Save/Nested/a"), "second");
    EXPECT_FALSE(fs::exists(app.data() / "Save/Nested/a.tmp"));
    EXPECT_TRUE(SaveDataUtil::IsExistsPath("Save/Nested/a"));
    EXPECT_EQ(SaveDataUtil::GetFullPath("Save/Nested/a"), (app.data() / "Save/Nested/a").string());
}

TEST_F(SaveDataUtilTest, StoppingBeforeTheRenameKeepsTheOldFile) {
    ASSERT_TRUE(SaveDataUtil::Save("a", Bytes("old"), "StopTestKey-0001").ok());
    // These are the encrypted bytes; comparing them raw shows that the file itself was not
    // touched.
    const std::string before = TemporaryApplication::ReadFile(app.data() / "a");
    SaveDataUtil::SetStopBeforeRenameForTesting(true);
    EXPECT_FALSE(SaveDataUtil::Save("a", Bytes("new"), "StopTestKey-0001").ok());
    EXPECT_EQ(TemporaryApplication::ReadFile(app.data() / "a"), before);
    auto loaded = SaveDataUtil::Load("a", "StopTestKey-0001");
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(std::string(loaded->begin(), loaded->end()), "old");
}

TEST_F(SaveDataUtilTest, FailuresAreReportedAndWriteNothing) {
    // Save doesn't create parent folders, which is why the first test calls CreateDirectory.
    EXPECT_EQ(SaveDataUtil::Save("missing/a", Bytes("x"), "").error().code,
              base::Error::Code::IoError);
    EXPECT_FALSE(fs::exists(app.data() / "missing"));
    // An invalid key is refused before anything touches the disk.
    EXPECT_FALSE(SaveDataUtil::Save("b", Bytes("x"), "short").ok());
    EXPECT_FALSE(fs::exists(app.data() / "b.tmp"));
    EXPECT_FALSE(SaveDataUtil::Load("nothing", "").ok());
    // A file shorter than the key cannot be ours.
    TemporaryApplication::WriteFile(app.data() / "c", "0123456789");
    // 10 bytes against a 16-character key; with an empty key the same file loads.
    EXPECT_EQ(SaveDataUtil::Load("c", "ShortFileKey-001").error().code, base::Error::Code::BadData);
    EXPECT_TRUE(SaveDataUtil::Load("c", "").ok());
}

TEST_F(SaveDataUtilTest, KeepAsideNeverOverwritesAnEarlierCopy) {
    // KeepAside moves "s" away, so each pass writes it anew and the next free suffix is taken.
    for (const char* text : {"one", "two", "three"}) {
        TemporaryApplication::WriteFile(app.data() / "s", text);
        ASSERT_TRUE(SaveDataUtil::KeepAside("s").ok());
    }
    EXPECT_FALSE(fs::exists(app.data() / "s"));
    EXPECT_EQ(TemporaryApplication::ReadFile(app.data() / "s.unreadable"), "one");
    EXPECT_EQ(TemporaryApplication::ReadFile(app.data() / "s.unreadable.2"), "two");
    EXPECT_EQ(TemporaryApplication::ReadFile(app.data() / "s.unreadable.3"), "three");
    EXPECT_FALSE(SaveDataUtil::KeepAside("s").ok());
}

}  // namespace
}  // namespace External
