// Pictures chosen from the gallery: real files in a temporary folder, read by path.
#include "engine/platform/PickedImage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/DesktopImagePicker.h"
#include "engine/platform/PrivateFolder.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Gives each test a folder of its own under the temporary directory, with the process id in its
// name so that test programs running side by side do not share files. Tests inside one process
// reuse the same name one after another, which works because the folder is emptied before and
// removed after each of them.
class PickedImageTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::path(testing::TempDir()) / ("picked_image_" + std::to_string(::getpid()));
        // A run that died before TearDown() may have left a folder with the same process id, so it
        // is cleared before it is created anew.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A picture whose left half is black and right half white, saved under `name`.
    std::string SavePicture(const std::string& name, int width, int height) {
        Bitmap picture = Bitmap::Filled(width, height, {0, 0, 0, 255});
        for (int y = 0; y < height; ++y) {
            // White starts at width / 2: a 2000 pixel wide picture is black in columns 0 to 999
            // and white from 1000 on. With an odd width the middle column is white.
            for (int x = width / 2; x < width; ++x) picture.SetPixel(x, y, {255, 255, 255, 255});
        }
        const std::string path = (m_folder / name).string();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a string.
        EXPECT_TRUE(picture.SavePng(path).ok());
        return path;
    }

    // Only the permission bits are kept, without the file type. A failed stat() gives -1, which
    // can never equal an expected mode such as 0700.
    static int Mode(const fs::path& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
    }

    fs::path m_folder;
};

TEST_F(PickedImageTest, ReadsByPathAndShrinksToTheLongestSide) {
    // Characters that break a file:// address stay plain parts of the name.
    const std::string path = SavePicture("holiday #1 100%?.png", 2000, 1000);
    // The longer side becomes 1024 and the other 1000 * 1024 / 2000 = 512. One target pixel covers
    // about 1.95 source pixels, so x = 10 averages columns near 20 (black) and x = 1000 columns
    // near 1954 (white), both far from the edge between the halves.
    auto picture = PickedImage::Read(path, 1024);
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    EXPECT_EQ(picture->size(), (SizeI{1024, 512}));
    EXPECT_EQ(picture->Pixel(10, 10), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(picture->Pixel(1000, 500), (Rgba8{255, 255, 255, 255}));

    auto small = PickedImage::Read(SavePicture("small.png", 300, 200), 1024);
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small->size(), (SizeI{300, 200}));  // fits already: untouched
}

TEST_F(PickedImageTest, RefusesWhatIsNotASafePicture) {
    const fs::path huge = m_folder / "huge.png";
    std::ofstream(huge).put('x');
    // One byte over the limit is enough to be refused. The content is no picture either, so the
    // InvalidArgument expected below also shows that the size is checked before the content.
    fs::resize_file(huge, PickedImage::MaxFileBytes + 1);  // sparse: nothing is really written

    // A PNG header announcing 20000 x 20000 pixels and nothing behind it.
    const fs::path bomb = m_folder / "bomb.png";
    {
        std::ofstream out(bomb, std::ios::binary);
        const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n', 0,    0,
                                        0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x4e, 0x20,
                                        0,    0,   0x4e, 0x20, 8,    6,    0,    0,    0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    const fs::path text = m_folder / "notes.png";
    std::ofstream(text) << "not a picture at all";

    struct Case {
        const char* name;
        std::string path;
        base::Error::Code code;
    };
    // The announced 20000 pixel sides exceed MaxSourceSide (16384), and their 400 million pixels
    // exceed MaxSourcePixels. No pixel data follows that header, so checking the limits only after
    // decoding would not give InvalidArgument here.
    for (const Case& c :
         {Case{"missing", (m_folder / "none.png").string(), base::Error::Code::NotFound},
          Case{"file too large", huge.string(), base::Error::Code::InvalidArgument},
          Case{"announces too many pixels", bomb.string(), base::Error::Code::InvalidArgument},
          Case{"not a picture", text.string(), base::Error::Code::BadData}}) {
        SCOPED_TRACE(c.name);
        auto picture = PickedImage::Read(c.path, 1024);
        ASSERT_FALSE(picture.ok());
        EXPECT_EQ(picture.error().code, c.code) << picture.error().message;
    }
}

struct ShrinkCase {
    SizeI size;
    int maxSide;
    SizeI shrunk;
};

class ShrunkSizeTest : public testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrunkSizeTest, KeepsTheAspectWithinTheLongestSide) {
    const auto [size, maxSide, shrunk] = GetParam();
    EXPECT_EQ(PickedImage::ShrunkSize(size, maxSide), shrunk);
}

// The cases cover each side as the longer one, a side exactly at the limit, and a limit of 0 that
// leaves the size alone. For 5000 x 1 the height would be 1024 / 5000 = 0.2, which rounds to 0 and
// is raised to 1.
INSTANTIATE_TEST_SUITE_P(Sizes, ShrunkSizeTest,
                         testing::Values(ShrinkCase{{2000, 1000}, 1024, {1024, 512}},
                                         ShrinkCase{{1000, 2000}, 1024, {512, 1024}},
                                         ShrinkCase{{1024, 700}, 1024, {1024, 700}},
                                         ShrinkCase{{5000, 1}, 1024, {1024, 1}},
                                         ShrinkCase{{4000, 3000}, 0, {4000, 3000}}));

struct FitCase {
    Vector2 picture;
    Vector2 fitted;
};

class FitInsideTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitInsideTest, FitsThePhotoCanvasKeepingTheAspect) {
    const auto [picture, fitted] = GetParam();
    const Vector2 size = PickedImage::FitInside(picture, {750, 1334});
    EXPECT_NEAR(size.x, fitted.x, 0.01f);
    EXPECT_NEAR(size.y, fitted.y, 0.01f);
}

// The canvas is 1334 / 750 = 1.78 times as tall as wide. A 1000 x 2000 picture is taller than
// that, so the width follows from the height: 1334 / 2 = 667. A 2000 x 1000 one takes the full
// width and a height of 375. The 512 x 1024 case shows that small pictures are enlarged.
INSTANTIATE_TEST_SUITE_P(Canvas750x1334, FitInsideTest,
                         testing::Values(FitCase{{1000, 2000}, {667, 1334}},  // height-limited
                                         FitCase{{512, 1024}, {667, 1334}},   // as picked
                                         FitCase{{2000, 1000}, {750, 375}},   // width-limited
                                         FitCase{{750, 1334}, {750, 1334}}));

TEST_F(PickedImageTest, ShrinkingAveragesTheCoveredPixels) {
    // Black and white on the first row, white and black on the second. Each colour channel
    // averages to 510 / 4 = 127.5, which must round up to 128, while alpha stays 255.
    Bitmap checker(2, 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255});
    const Bitmap one = PickedImage::Shrink(checker, {1, 1});
    EXPECT_EQ(one.Pixel(0, 0), (Rgba8{128, 128, 128, 255}));
}

TEST_F(PickedImageTest, PrivateFolderIsOnlyTheUsers) {
    // Neither "cache" nor "share" exists yet, so the missing parent has to be created as well.
    const fs::path fresh = m_folder / "cache" / "share";
    ASSERT_TRUE(MakePrivateFolder(fresh.string()).ok());
    EXPECT_EQ(Mode(fresh), 0700);

    const fs::path open = m_folder / "open";
    fs::create_directories(open);
    // An existing folder open to everyone must be narrowed to its owner, not accepted as it is.
    fs::permissions(open, fs::perms::all);
    ASSERT_TRUE(MakePrivateFolder(open.string()).ok());
    EXPECT_EQ(Mode(open), 0700);

    const fs::path link = m_folder / "link";
    // The link's target is already private at this point, so the refusal can only be due to the
    // link itself.
    fs::create_directory_symlink(open, link);
    EXPECT_FALSE(MakePrivateFolder(link.string()).ok());
    EXPECT_FALSE(MakePrivateFolder("relative/share").ok());
    // The refusal must come before anything is created in the working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

// A chooser that answers with what the test set, at the first Update() after Open().
class ScriptedChooser : public FileChooser {
public:
    bool available = true;
    // Stays set after it was delivered, so a later Open() is answered with it too unless the test
    // changes it first. While it is empty the dialog counts as still open.
    std::optional<base::Result<std::string>> answer;
    // One entry per Open(), which lets a test prove that a refused pick never reached the chooser.
    std::vector<std::string> titles;

    bool isAvailable() override { return available; }
    base::Status Open(const std::string& title, Answer reply) override {
        titles.push_back(title);
        m_reply = std::move(reply);
        return base::Ok();
    }
    void Update() override {
        if (m_reply && answer) {
            // The reply is taken out and the member cleared before the call, so a reply that opens
            // the chooser again does not have its new callback wiped. Clearing is explicit because
            // a moved-from callable may still test as set.
            Answer reply = std::move(m_reply);
            m_reply = nullptr;
            reply(*answer);
        }
    }

private:
    Answer m_reply;
};

class DesktopImagePickerTest : public PickedImageTest {
protected:
    // Updates until the callback ran (the picture is prepared on a thread), at most 5 s.
    static bool UpdateUntil(ImagePickerService& picker,
                            const std::optional<base::Result<std::string>>& answer) {
        // The steady clock keeps the time limit right even if the system time is changed during
        // the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            picker.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer.has_value();
    }
};

TEST_F(DesktopImagePickerTest, HandsOverAShrunkCopyInAPrivateFolder) {
    auto chooser = std::make_unique<ScriptedChooser>();
    // The picker takes over the chooser, so the test keeps a plain pointer for scripting it,
    // usable only while the picker lives.
    ScriptedChooser* script = chooser.get();
    const fs::path folder = m_folder / "cache" / "picked";
    DesktopImagePicker picker(std::move(chooser), folder.string());
    ASSERT_TRUE(picker.isAvailable());

    std::optional<base::Result<std::string>> answer;
    // No answer is scripted yet, so this pick stays open and the next one arrives while the picker
    // is busy.
    picker.Pick({"Select Image", "unimgpicker", 1024},
                [&](base::Result<std::string> path) { answer = std::move(path); });
    std::optional<base::Result<std::string>> second;
    picker.Pick({}, [&](base::Result<std::string> path) { second = std::move(path); });
    EXPECT_EQ(script->titles, std::vector<std::string>{"Select Image"});

    script->answer = SavePicture("tall #2.png", 1000, 2000);
    ASSERT_TRUE(UpdateUntil(picker, answer));
    ASSERT_TRUE(answer->ok()) << answer->error().message;
    // The file is named after the request's "unimgpicker", not after the chosen "tall #2.png".
    EXPECT_EQ(answer->value(), (folder / "unimgpicker.png").string());
    auto delivered = Bitmap::Load(answer->value());
    ASSERT_TRUE(delivered.ok());
    EXPECT_EQ(delivered->size(), (SizeI{512, 1024}));
    EXPECT_EQ(Mode(folder), 0700);
    ASSERT_TRUE(second.has_value());  // refused: one dialog at a time
    EXPECT_FALSE(second->ok());

    // The picker is free again; an unreadable choice fails through the callback.
    std::optional<base::Result<std::string>> broken;
    // The chooser itself succeeds here; the error arises when the picture at that path is read.
    script->answer = (m_folder / "gone.png").string();
    picker.Pick({}, [&](base::Result<std::string> path) { broken = std::move(path); });
    ASSERT_TRUE(UpdateUntil(picker, broken));
    EXPECT_EQ(broken->error().code, base::Error::Code::NotFound);
}

TEST_F(DesktopImagePickerTest, CancelAndAbsenceAnswerAtUpdate) {
    auto chooser = std::make_unique<ScriptedChooser>();
    ScriptedChooser* script = chooser.get();
    DesktopImagePicker picker(std::move(chooser), (m_folder / "picked").string());
    script->answer = base::Error::Make(base::Error::Code::Cancelled, "closed");
    std::optional<base::Result<std::string>> cancelled;
    picker.Pick({}, [&](base::Result<std::string> path) { cancelled = std::move(path); });
    ASSERT_TRUE(UpdateUntil(picker, cancelled));
    EXPECT_EQ(cancelled->error().code, base::Error::Code::Cancelled);

    // Switched off after the picker was built and used, so the Unsupported answer shows that
    // availability is not remembered from construction.
    script->available = false;
    std::optional<base::Result<std::string>> none;
    picker.Pick({}, [&](base::Result<std::string> path) { none = std::move(path); });
    EXPECT_FALSE(none.has_value());  // never inside Pick()
    picker.Update();
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->error().code, base::Error::Code::Unsupported);
}

}  // namespace
}  // namespace engine
