// The desktop services that reach outside the game: helper programs, folders, files.
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/FileBytes.h"
#include "engine/platform/DesktopPhotoLibrary.h"
#include "engine/platform/DesktopShareService.h"
#include "engine/platform/DesktopWebViewService.h"
#include "engine/platform/ShareCopy.h"
#include "engine/platform/testing/HelperPrograms.h"
#include "engine/render/Bitmap.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Gives each test an empty folder of its own and removes it afterwards. The process id in the name
// keeps test programs that run side by side apart. SetUp clears the folder before making it,
// because a run that ended without TearDown may have left files under the same id.
class DesktopServicesTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder =
            fs::path(testing::TempDir()) / ("desktop_services_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A helper program standing in for xdg-open or zenity.
    std::string WriteScript(const std::string& name, const std::string& body) {
        return testing_support::WriteHelperScript(m_folder, name, body);
    }

    // Reads the whole file as text. A file that cannot be opened gives an empty string, so the
    // tests wait for a helper's output before reading it.
    static std::string Read(const fs::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static bool WaitForFile(const fs::path& path) { return testing_support::WaitForFile(path); }

    fs::path m_folder;
};

TEST_F(DesktopServicesTest, WebViewHandsTheAddressToTheOpenerAsOneArgument) {
    const fs::path out = m_folder / "arguments";
    const fs::path injected = m_folder / "injected";
    // The script writes each argument followed by '|', which makes the argument boundaries
    // visible. It writes to a .tmp file and renames it when done, so WaitForFile cannot find a
    // half-written result.
    const std::string opener =
        WriteScript("opener", "printf '%s|' \"$@\" > '" + out.string() + ".tmp'\nmv '" +
                                  out.string() + ".tmp' '" + out.string() + "'\n");
    DesktopWebViewService webView(opener);
    // The address holds a space, ';', '&' and "$(...)". A shell would split it there and run
    // touch, which would create the injected file.
    const std::string url = "https://example.com/support page?p=202601011200;touch " +
                            injected.string() + "&$(touch " + injected.string() + ")";
    ASSERT_TRUE(webView.LoadUrl(url).ok());
    ASSERT_TRUE(WaitForFile(out));
    // The single '|' comes at the very end. Had the address been split at its space, another '|'
    // would stand in the middle.
    EXPECT_EQ(Read(out), url + "|");
    EXPECT_FALSE(fs::exists(injected));
}

TEST_F(DesktopServicesTest, WebViewRefusesOtherSchemesAndReportsAMissingOpener) {
    const fs::path out = m_folder / "ran";
    DesktopWebViewService webView(WriteScript("opener", "touch '" + out.string() + "'\n"));
    EXPECT_FALSE(webView.LoadUrl("javascript:alert(1)").ok());
    EXPECT_FALSE(webView.LoadUrl("--help").ok());
    EXPECT_FALSE(webView.LoadUrl("terms.html").ok());

    // Here the address is fine and the program is missing, so the failure has to come from
    // starting the opener.
    DesktopWebViewService missing((m_folder / "no-such-opener").string());
    EXPECT_FALSE(missing.LoadUrl("https://example.com").ok());
    // The opener runs as a separate process, so one started by mistake gets a moment to leave its
    // file before the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(DesktopServicesTest, ShareOpensThePictureAsOneArgumentAndRefusesAMissingOne) {
    const fs::path out = m_folder / "arguments";
    const std::string opener =
        WriteScript("opener", "printf '%s|' \"$@\" > '" + out.string() + ".tmp'\nmv '" +
                                  out.string() + ".tmp' '" + out.string() + "'\n");
    // The space in the folder name shows whether the path stays one argument.
    const fs::path picture = m_folder / "my photos" / "tobirune.png";
    fs::create_directories(picture.parent_path());
    std::ofstream(picture, std::ios::binary) << "PNG bytes";

    // No portal on this bus, so the opener takes the picture.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tobirune-test-bus", 1);
    for (const auto portal :
         {DesktopShareService::Portal::Skip, DesktopShareService::Portal::Use}) {
        // Without this, the second round's WaitForFile would be satisfied by the first round's
        // output.
        fs::remove(out);
        DesktopShareService share(opener, portal);
        ASSERT_TRUE(share.Share("text", "https://example.com", picture.string()).ok());
        ASSERT_TRUE(WaitForFile(out));
        EXPECT_EQ(Read(out), picture.string() + "|");
    }

    // From here on no call may start the opener, so the file must still be absent at the end of
    // the test.
    fs::remove(out);
    DesktopShareService share(opener, DesktopShareService::Portal::Skip);
    EXPECT_FALSE(share.Share("", "", (m_folder / "missing.png").string()).ok());
    EXPECT_FALSE(share.Share("", "", "").ok());
    // The picture exists this time. With the portal skipped and no opener to start, nothing is
    // left to take it, and Share has to fail.
    DesktopShareService noOpener((m_folder / "no-such-opener").string(),
                                 DesktopShareService::Portal::Skip);
    EXPECT_FALSE(noOpener.Share("", "", picture.string()).ok());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(DesktopServicesTest, ShareCopyIsPrivateAndNeverStale) {
    const fs::path folder = m_folder / "cache" / "share";
    auto copy = ShareCopy::Write(folder.string(), AsBytes("first photo"));
    ASSERT_TRUE(copy.ok()) << copy.error().message;
    EXPECT_EQ(*copy, (folder / "tobirune.png").string());
    EXPECT_EQ(Read(*copy), "first photo");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions: 0700 lets the owner alone list,
    // enter or change the folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A failed write leaves no copy of the earlier photo to be shared by mistake.
    EXPECT_FALSE(ShareCopy::Write(folder.string(), {}).ok());
    EXPECT_FALSE(fs::exists(folder / "tobirune.png"));

    // A plain file stands where the folder should be, so the folder cannot be made. The relative
    // path below must be refused as well.
    const fs::path notAFolder = m_folder / "file";
    std::ofstream(notAFolder) << "x";
    EXPECT_FALSE(ShareCopy::Write(notAFolder.string(), AsBytes("photo")).ok());
    EXPECT_FALSE(ShareCopy::Write("relative/share", AsBytes("photo")).ok());

    ASSERT_TRUE(ShareCopy::Write(folder.string(), AsBytes("second photo")).ok());
    ShareCopy::Delete(folder.string());
    EXPECT_FALSE(fs::exists(folder / "tobirune.png"));
    // Counts every entry in the folder, so a temporary file left behind by Write would also fail
    // the test.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 0);
}

TEST_F(DesktopServicesTest, PictureFolderFollowsXdgUserDirs) {
    const fs::path home = m_folder / "home";
    const fs::path config = m_folder / "config";
    // Only the config folder is made here. The home folder does not exist yet, so PictureFolder
    // has to create the whole chain down to "Tobirune".
    fs::create_directories(config);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    DesktopPhotoLibrary photos;
    // There is no user-dirs.dirs yet, so this takes the "$HOME/Pictures" fallback.
    auto fallback = photos.PictureFolder();
    ASSERT_TRUE(fallback.ok()) << fallback.error().message;
    EXPECT_EQ(*fallback, (home / "Pictures" / "Tobirune").string());
    EXPECT_TRUE(fs::is_directory(*fallback));

    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // next call reads it. Its first line is a comment that the reader must skip.
    std::ofstream(config / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The same object must pick up the new file, which shows that the folder is not remembered
    // from the first call.
    auto configured = photos.PictureFolder();
    ASSERT_TRUE(configured.ok());
    EXPECT_EQ(*configured, (home / "Bilder" / "Tobirune").string());
    EXPECT_TRUE(fs::is_directory(*configured));
}

TEST_F(DesktopServicesTest, SavesRealPngsInTheXdgPicturesFolderWithoutReplacing) {
    const fs::path home = m_folder / "home";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
    DesktopPhotoLibrary photos;
    const Bitmap screen = Bitmap::Filled(72, 128, {200, 40, 90, 255});
    auto png = screen.EncodePng();
    ASSERT_TRUE(png.ok());
    // The span only views the encoded bytes, so png has to stay alive and unchanged until
    // SavePhoto has used them.
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(png->data()),
                                           png->size());
    // A fixed time makes the file name predictable. Its parts are not padded with zeros: 2024, 3,
    // 2, 9, 5, 3 becomes "2024-3-2-9-5-3".
    const base::Ticks at = base::TicksFromCivil({2024, 3, 2, 9, 5, 3, 0});

    auto first = photos.SavePhoto(bytes, at);
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(*first, (home / "Pictures" / "Tobirune" / "tobirune_2024-3-2-9-5-3.png").string());
    auto saved = Bitmap::Load(*first);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->size(), screen.size());
    // PNG is lossless, so the pixel read back must match exactly.
    EXPECT_EQ(saved->Pixel(10, 100), screen.Pixel(10, 100));

    const std::string firstBytes = Read(*first);
    // The second picture has another colour, so replacing the first file would change its bytes.
    const Bitmap other = Bitmap::Filled(72, 128, {0, 0, 0, 255});
    auto otherPng = other.EncodePng();
    ASSERT_TRUE(otherPng.ok());
    // Saving with the same time asks for the same name again. The second file must get the suffix
    // "-2" and leave the first as it was.
    auto second = photos.SavePhoto(
        std::span<const std::byte>(reinterpret_cast<const std::byte*>(otherPng->data()),
                                   otherPng->size()),
        at);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(fs::path(*second).filename(), "tobirune_2024-3-2-9-5-3-2.png");
    EXPECT_EQ(Read(*first), firstBytes);
}

TEST_F(DesktopServicesTest, ShutterSoundIsTheOneTheGameGave) {
    int played = 0;
    DesktopPhotoLibrary withSound([&] { ++played; });
    EXPECT_TRUE(withSound.LoadShutterSound().ok());
    withSound.PlayShutterSound();
    EXPECT_EQ(played, 1);

    // The default sound is an empty std::function, and calling one throws, so PlayShutterSound has
    // to test it first.
    DesktopPhotoLibrary silent;
    EXPECT_FALSE(silent.LoadShutterSound().ok());
    silent.PlayShutterSound();  // nothing to play, and no crash
}

TEST_F(DesktopServicesTest, PictureFolderThatCannotBeMadeIsAnError) {
    // HOME names a plain file, so no folder can be made below it, even by a user whom permissions
    // would not stop.
    const fs::path file = m_folder / "not-a-folder";
    std::ofstream(file) << "x";
    setenv("HOME", file.c_str(), 1);
    // This folder does not exist, so no user-dirs.dirs can redirect the path away from HOME.
    setenv("XDG_CONFIG_HOME", (m_folder / "none").c_str(), 1);
    DesktopPhotoLibrary photos;
    EXPECT_FALSE(photos.PictureFolder().ok());
}

}  // namespace
}  // namespace engine
