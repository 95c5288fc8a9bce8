// Saving photos into a real temporary picture folder.
#include "engine/platform/PhotoLibrary.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/FileBytes.h"
#include "engine/platform/DesktopPhotoLibrary.h"
#include "engine/platform/FakePhotoLibrary.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The 250 ms are there to show that they do not reach the file name.
const base::Ticks SaveTime = base::TicksFromCivil({2024, 3, 2, 9, 5, 3, 250});

// Starts each test with an empty folder, removed again afterwards. The process id in its name
// keeps test processes that run side by side apart.
class PhotoLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(testing::TempDir()) / ("photo_library_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        // The read-only test takes write permission away from this folder, and without it
        // remove_all() could not delete the files inside. The error is ignored because some tests
        // never create the folder.
        fs::permissions(m_folder / "Tobirune", fs::perms::owner_all, fs::perm_options::add,
                        ignored);
        fs::remove_all(m_folder);
    }

    // A set makes the comparison independent of the listing order, and a leftover temporary file
    // would show up as an extra name.
    std::set<std::string> FilesIn(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_folder;
};

TEST_F(PhotoLibraryTest, SameSecondSavesGetSuffixesAndNeverReplaceTheFirst) {
    const fs::path pictures = m_folder / "Tobirune";
    FakePhotoLibrary library(pictures.string());

    auto first = library.SavePhoto(AsBytes("first photo"), SaveTime);
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(*first, (pictures / "tobirune_2024-3-2-9-5-3.png").string());

    // The same second again, and once more as if the clock had gone back to it.
    auto second = library.SavePhoto(AsBytes("second photo"), SaveTime);
    // One millisecond on is 09:05:03.251, still the same second, so the stem is the same and the
    // suffix moves on to 3.
    auto third = library.SavePhoto(AsBytes("third"), SaveTime + base::TicksPerMillisecond);
    ASSERT_TRUE(second.ok() && third.ok());
    EXPECT_EQ(*second, (pictures / "tobirune_2024-3-2-9-5-3-2.png").string());
    EXPECT_EQ(*third, (pictures / "tobirune_2024-3-2-9-5-3-3.png").string());

    EXPECT_EQ(Read(*first), "first photo");
    EXPECT_EQ(Read(*second), "second photo");
    EXPECT_EQ(Read(*third), "third");
    // No temporary file is left over, and each photo was scanned once, after it was written.
    EXPECT_EQ(FilesIn(pictures),
              (std::set<std::string>{"tobirune_2024-3-2-9-5-3.png", "tobirune_2024-3-2-9-5-3-2.png",
                                     "tobirune_2024-3-2-9-5-3-3.png"}));
    EXPECT_EQ(library.scanned(), (std::vector<std::string>{*first, *second, *third}));
}

TEST_F(PhotoLibraryTest, FileNameHasNoLeadingZeros) {
    EXPECT_EQ(PhotoLibrary::PhotoFileStem(SaveTime), "tobirune_2024-3-2-9-5-3");
    // Two-digit parts appear in full, and 58.999 seconds stays 58 rather than rounding up.
    EXPECT_EQ(PhotoLibrary::PhotoFileStem(base::TicksFromCivil({2025, 12, 31, 23, 59, 58, 999})),
              "tobirune_2025-12-31-23-59-58");
}

TEST_F(PhotoLibraryTest, BadFolderOrEncodingSavesNothing) {
    struct Case {
        const char* name;
        std::string folder;
        std::string bytes;
    };
    // Each case has a single fault, so a failure points at one check: the first two fail on the
    // folder, the last on the bytes although its folder is usable.
    const std::vector<Case> cases = {
        {"no picture folder", "", "photo"},
        {"relative folder", "Pictures/Tobirune", "photo"},
        {"empty encoding", (m_folder / "Tobirune").string(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePhotoLibrary library(c.folder);
        EXPECT_FALSE(library.SavePhoto(AsBytes(c.bytes), SaveTime).ok());
        EXPECT_TRUE(library.scanned().empty());
    }
    // A relative folder would have been created under the working directory.
    EXPECT_FALSE(fs::exists("Pictures"));
    // Whether the folder exists does not matter here, only that no photo is in it.
    EXPECT_TRUE(!fs::exists(m_folder / "Tobirune") || FilesIn(m_folder / "Tobirune").empty());
}

TEST_F(PhotoLibraryTest, ReadOnlyFolderFailsAndKeepsTheEarlierPhoto) {
    const fs::path pictures = m_folder / "Tobirune";
    FakePhotoLibrary library(pictures.string());
    // Saved while the folder can still be written, so there is a photo that the failing save could
    // damage.
    auto first = library.SavePhoto(AsBytes("first photo"), SaveTime);
    ASSERT_TRUE(first.ok());
    // Read and search permission stay, so the folder can still be listed and the first photo read;
    // without write permission no file can be added. The bits for others let the child in after it
    // has changed its user.
    fs::permissions(pictures, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);

    // Root writes through folder permissions, so the save runs as an unprivileged user then.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports through its exit code, since a test failure recorded in its copy of the
    // process would not reach the parent.
    if (child == 0) {
        // The group goes first: once setuid() has given up root, setgid() would be refused.
        // _exit() ends the child without running exit handlers or flushing the output buffers it
        // inherited from the parent.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        FakePhotoLibrary readOnly(pictures.string());
        const bool saved = readOnly.SavePhoto(AsBytes("second photo"), SaveTime).ok();
        ::_exit(saved || !readOnly.scanned().empty() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status, so this must hold before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save reported success, 2: no unprivileged user";

    // Checked in the parent: the failed save left neither a second photo nor a temporary file.
    EXPECT_EQ(FilesIn(pictures), (std::set<std::string>{"tobirune_2024-3-2-9-5-3.png"}));
    EXPECT_EQ(Read(*first), "first photo");
}

TEST_F(PhotoLibraryTest, DesktopWithoutHomeHasNoPictureFolder) {
    const char* savedHome = std::getenv("HOME");
    // Copied because the setenv() below may invalidate the pointer that getenv() returned.
    const std::string home = savedHome != nullptr ? savedHome : "";
    setenv("HOME", "", 1);
    // "none" is never created in the test folder, so no configuration can be found there either.
    setenv("XDG_CONFIG_HOME", (m_folder / "none").c_str(), 1);
    DesktopPhotoLibrary library;
    EXPECT_FALSE(library.PictureFolder().ok());
    EXPECT_FALSE(library.SavePhoto(AsBytes("photo"), SaveTime).ok());
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace engine
