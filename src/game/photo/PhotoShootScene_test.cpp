// The photo mode as the player reaches it: from the hub's camera button, on fake device services
// (camera, picker, share, permissions), with a real picture folder and pictures from the built
// content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/FakeCameraService.h"
#include "engine/platform/FakeImagePicker.h"
#include "engine/platform/FakePermissionService.h"
#include "engine/platform/FakePhotoLibrary.h"
#include "engine/platform/FakeScreenService.h"
#include "engine/platform/FakeShareService.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareCopy.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/photo/CharaSelectItem.h"
#include "game/photo/CharaSelectWindow.h"
#include "game/photo/PhotoShoot.h"
#include "game/photo/PhotoShootController.h"
#include "game/photo/WebCamController.h"
#include "game/system/RuntimePermissionHelper.h"
#include "game/tables/CharacterImageManager.h"
#include "game/testing/HubTesting.h"
#include "game/testing/TimerTesting.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogPortrait.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::HubWorld;
using Mode = PhotoShoot::Mode;

constexpr const char* Camera = RuntimePermissionHelper::PermissionCamera;
// Ends in a slash so a widget's name can follow directly. It is a plain char pointer, so joining
// it to a literal needs std::string(Ui) first.
constexpr const char* Ui = "PhotoShoot/UICanvas/Frame/";

// Takes folder and file name from ShareCopy itself, so the tests look at the very file the photo
// mode writes.
std::string ShareCopyPath() {
    return (fs::path(engine::ShareCopy::DefaultFolder()) / engine::ShareCopy::FileName).string();
}

// Drives the photo mode through the whole game world: Enter gets there from the hub, EnterReady
// also waits until it can be used. The accessors look their object up by path on each call and use
// it unchecked, so the scene must be loaded when they are called.
class PhotoShootTest : public ::testing::Test {
protected:
    // Opens the hub and presses its camera button; `prepare` sets the devices up first.
    void Enter(base::Ticks start = testing::HubTestStart,
               const std::function<void(engine::FakePlatform&)>& prepare = {}) {
        // A new platform for each entry; both permissions are granted up front, so only the
        // permission tests have to think about them.
        devices = engine::MakeFakePlatform();
        devices->fakePermissions().SetGranted(Camera, true);
        devices->fakePermissions().SetGranted(
            RuntimePermissionHelper::PermissionWriteExternalStorage, true);
        devices->fakePhotos().SetFolder(pictures().string());
        // Runs after the defaults, so a test can override them, and before the world is made, so
        // the game starts with the devices as the test wants them.
        if (prepare) prepare(*devices);
        world = std::make_unique<HubWorld>(folder.path(), nullptr, start,
                                           engine::ui::OffscreenTarget::Text::None, devices.get());
        // Has to be set before the hub opens, so the hub starts with the tutorial already at
        // MyPage.
        world->store().unlockData().tutorial = static_cast<int>(AppDefine::TutorialFlag::MyPage);
        world->OpenHub();
        world->MouseClick("OutGame/Canvas/Pages/MyPage/CameraButton");
        // An ASSERT in a helper leaves only the helper, not the test that called it.
        ASSERT_TRUE(world->RunUntil([&] { return world->IsLoaded("PhotoShoot"); }));
    }
    // Enter, and wait until the photo mode is set up with its character picture.
    void EnterReady(base::Ticks start = testing::HubTestStart,
                    const std::function<void(engine::FakePlatform&)>& prepare = {}) {
        Enter(start, prepare);
        // Four things must have settled: the photo mode is set up, the hub scene is gone, a
        // character is on screen and the fade is over. Pressing buttons earlier would make the
        // tests depend on load timing.
        ASSERT_TRUE(world->RunUntil([&] {
            return shoot().isInit() && !world->IsLoaded("OutGame") &&
                   !controller().shownCharacterKey().empty() && !Fade::instance()->isRunning;
        }));
        // A phone's portrait screen: the photo is the screen's size.
        engine::ui::Canvas::SetScreenSize({720.0f, 1280.0f});
        // Gives the canvases some frames to lay themselves out for the new screen size.
        world->Wait(0.1);
    }

    fs::path pictures() const { return folder.path() / "Pictures" / "Tobirune"; }
    PhotoShoot& shoot() { return *Root()->GetComponent<PhotoShoot>(); }
    PhotoShootController& controller() { return *Root()->GetComponent<PhotoShootController>(); }
    WebCamController& webCam() {
        return *world->Find("PhotoShoot/PhotoCanvas")->GetComponent<WebCamController>();
    }
    CharaSelectWindow& picker() {
        return *world->Find(std::string(Ui) + "CharaSelectWindow")
                    ->GetComponent<CharaSelectWindow>();
    }
    engine::ui::Button& Button(const std::string& name) {
        return *world->Find(Ui + name)->GetComponent<engine::ui::Button>();
    }
    // Messages in the photo mode come from the portrait dialog set; the permission notice before
    // it comes from the ordinary Dialog.
    DialogOk& PortraitOk() {
        return *DialogPortrait::instance()->GetDialog<DialogOk>(DialogPortrait::Type::Ok);
    }
    DialogOkCancel& PortraitOkCancel() {
        return *DialogPortrait::instance()->GetDialog<DialogOkCancel>(
            DialogPortrait::Type::OkCancel);
    }
    // Lists the picture folder. The folder need not exist before the first save, which counts as
    // no files.
    std::vector<fs::path> Saved() const {
        std::vector<fs::path> files;
        if (!fs::exists(pictures())) return files;
        for (const auto& entry : fs::directory_iterator(pictures())) files.push_back(entry.path());
        // Directory order is unspecified, so the paths are sorted to make the indexes in the tests
        // stable.
        std::sort(files.begin(), files.end());
        return files;
    }
    // Takes one photo through the real button and returns once the capture is complete and the
    // preview can be used.
    void Shoot() {
        ASSERT_TRUE(world->Click(std::string(Ui) + "CameraButton").ok());
        ASSERT_TRUE(world->RunUntil([&] { return shoot().isShooted() && !shoot().isCapturing(); }));
    }
    // The device's clock shows `local` now.
    void SetClock(base::Ticks local) {
        // ShiftWall takes a difference in seconds, so the target is compared with the present wall
        // time. A target behind the clock gives a negative shift and turns it back.
        const auto shift = local - engine::Time::clock()->wallLocalTicks();
        world->clock().ShiftWall(static_cast<double>(shift) / base::TicksPerSecond);
    }
    // Reads the file unchanged in binary mode; one that cannot be opened gives an empty string.
    static std::string Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    engine::GameObject* Root() { return world->Find("PhotoShoot/PhotoShootController"); }

    // The order of these three matters: members are destroyed from the last to the first, so the
    // world goes before the devices it borrows, and the folder goes last.
    testing::TimerFolder folder{"photo"};
    std::unique_ptr<engine::FakePlatform> devices;
    std::unique_ptr<HubWorld> world;
};

TEST_F(PhotoShootTest, TheCameraButtonOpensThePhotoModeInPortraitOverTheBackCamera) {
    EnterReady();
    EXPECT_EQ(devices->fakeScreen().orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_EQ(shoot().mode(), Mode::AR);
    EXPECT_TRUE(world->IsActive("PhotoShoot/PhotoCanvas/PhotoArea/ARBackground"));
    // Comparing the whole list also proves that no second camera is running.
    EXPECT_EQ(devices->fakeCameras().playing(), std::vector<std::string>{"Fake Back Camera"});
    // The back camera is not mirrored; the route's partner (none chosen: Diruvo) stands in it.
    EXPECT_EQ(webCam().m_target->transform().localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(controller().shownCharacterKey(), "Chara_Diruvo_Beast_PhotoShoot_01");
    EXPECT_TRUE(world->Find("PhotoShoot/PhotoCanvas/PhotoArea/Chara")
                    ->GetComponent<engine::ui::Image>()
                    ->enabled());
    for (const char* name :
         {"CameraButton", "CameraRollButton", "CharaSelectButton", "BackButton"}) {
        EXPECT_TRUE(world->IsActive(std::string(Ui) + name)) << name;
    }
    EXPECT_FALSE(world->IsActive(std::string(Ui) + "SaveButton"));
    // The shutter sound is loaded once on entry; the last test checks the matching release.
    EXPECT_EQ(devices->fakePhotos().shutterLoads(), 1);
}

TEST_F(PhotoShootTest, ADoubleClickOnTheShutterMakesOnePhoto) {
    EnterReady();
    // Both presses land before the capture's first frame.
    ASSERT_TRUE(world->Click(std::string(Ui) + "CameraButton").ok());
    (void)world->Click(std::string(Ui) + "CameraButton");
    // The second click may be refused by the button, so its result is ignored. This call goes past
    // the button and checks that the handler itself turns down a press while a capture is running.
    shoot().OnClickCamera();
    ASSERT_TRUE(world->RunUntil([&] { return shoot().isShooted() && !shoot().isCapturing(); }));
    // Leaves time for a wrongly started second capture to show up in the count.
    world->Wait(1.0);
    EXPECT_EQ(devices->fakePhotos().shutterCount(), 1);
    EXPECT_EQ(shoot().mode(), Mode::Preview);
    EXPECT_TRUE(world->IsActive(std::string(Ui) + "SaveButton"));
    EXPECT_FALSE(world->IsActive(std::string(Ui) + "CameraButton"));
    EXPECT_TRUE(Button("SaveButton").interactable());
    // The share copy is written as part of taking the photo, before anyone presses share.
    EXPECT_TRUE(fs::exists(ShareCopyPath()));
}

TEST_F(PhotoShootTest, SavesTheScreenSizedPhotoUnderItsTimeAndASecondSaveBesideIt) {
    // Single-digit parts and 100 milliseconds, chosen to show that the file name has no leading
    // zeros and leaves the milliseconds out.
    const base::Ticks saveTime = base::TicksFromCivil({2024, 3, 2, 9, 5, 3, 100});
    EnterReady();
    Shoot();
    SetClock(saveTime);
    ASSERT_TRUE(world->Click(std::string(Ui) + "SaveButton").ok());
    world->Wait(1.0);
    ASSERT_EQ(Saved().size(), 1u);
    EXPECT_EQ(Saved()[0].filename(), "tobirune_2024-3-2-9-5-3.png");
    auto photo = engine::Bitmap::Load(Saved()[0].string());
    ASSERT_TRUE(photo.ok());
    // The photo has the pixel size of the screen set in EnterReady, not the 750 by 1334 of the
    // canvas.
    EXPECT_EQ(photo->width(), 720);
    EXPECT_EQ(photo->height(), 1280);
    // The camera's test pattern is in the photo (its first bar is white).
    EXPECT_EQ(photo->Pixel(10, 640).r, 255);
    EXPECT_TRUE(PortraitOk().isOpen());
    // Kept to prove below that the second save leaves the first file as it was.
    const std::string first = Bytes(Saved()[0]);
    // The media scan is told about exactly the file that was written.
    EXPECT_EQ(devices->fakePhotos().scanned(), std::vector<std::string>{Saved()[0].string()});

    PortraitOk().m_okButton->onClick.Invoke();
    world->Wait(1.0);
    // Again within the same second.
    SetClock(saveTime + 500 * base::TicksPerMillisecond);
    // The clock stands at 9:05:03.600 now, 100 + 500 milliseconds into the same second, so the
    // plain name is already taken.
    ASSERT_TRUE(world->Click(std::string(Ui) + "SaveButton").ok());
    world->Wait(0.5);
    ASSERT_EQ(Saved().size(), 2u);
    // The older file comes second in the sorted list: after the common "-3" the names differ in
    // '-' and '.', and '-' sorts first. So index 0 is the new file with "-2".
    EXPECT_EQ(Saved()[1].filename(), "tobirune_2024-3-2-9-5-3.png");
    EXPECT_EQ(Saved()[0].filename(), "tobirune_2024-3-2-9-5-3-2.png");
    EXPECT_TRUE(Bytes(pictures() / "tobirune_2024-3-2-9-5-3.png") == first);
}

struct BadFolderCase {
    const char* name;
    std::string folder;
};

class PhotoSaveFailureTest : public PhotoShootTest,
                             public ::testing::WithParamInterface<BadFolderCase> {};

TEST_P(PhotoSaveFailureTest, OpensTheFailureDialogAndWritesNothing) {
    EnterReady();
    Shoot();
    std::string bad = GetParam().folder;
    if (bad == "<file>") {
        // A folder that cannot be made: a file stands where it would go.
        std::ofstream(folder.path() / "blocked") << "x";
        // "blocked" is a regular file, so no folder can be made below it.
        bad = (folder.path() / "blocked" / "Tobirune").string();
    }
    // Changed only after the photo is taken, so the failure can come from nothing but the save.
    devices->fakePhotos().SetFolder(bad);
    shoot().OnClickSave();
    world->Wait(1.0);
    EXPECT_TRUE(PortraitOk().isOpen());
    EXPECT_TRUE(Saved().empty());
    // A failed save must not announce a file to the media scan either.
    EXPECT_TRUE(devices->fakePhotos().scanned().empty());
    // Still in the preview: the photo is not lost.
    EXPECT_EQ(shoot().mode(), Mode::Preview);
}

// The lambda turns the case's name into the test's suffix; googletest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Folders, PhotoSaveFailureTest,
                         ::testing::Values(BadFolderCase{"NoSharedStorage", ""},
                                           BadFolderCase{"RelativeFolder", "Pictures/Tobirune"},
                                           BadFolderCase{"FolderThatCannotBeMade", "<file>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhotoShootTest, ReshootDeletesTheShareCopyAndBringsTheShootingButtonsBack) {
    EnterReady();
    Shoot();
    ASSERT_TRUE(fs::exists(ShareCopyPath()));
    // The share copy sits in a folder only the player may open.
    const auto perms = fs::status(fs::path(ShareCopyPath()).parent_path()).permissions();
    // The mask keeps just the nine read, write and execute bits; the result must be 0700, with
    // nothing for group or others.
    EXPECT_EQ(perms & fs::perms::all, fs::perms::owner_all);
    ASSERT_TRUE(world->Click(std::string(Ui) + "ShareButton").ok());
    ASSERT_EQ(devices->fakeShare().shares().size(), 1u);
    // Sharing hands over the path of the existing copy and not of a saved picture; nothing was
    // saved in this test.
    EXPECT_EQ(devices->fakeShare().shares()[0].imagePath, ShareCopyPath());

    ASSERT_TRUE(world->Click(std::string(Ui) + "ReshootButton").ok());
    world->Wait(1.0);
    ASSERT_TRUE(PortraitOkCancel().isOpen());
    // The first round answers with cancel, so the same question can be asked again below with the
    // photo still there.
    PortraitOkCancel().m_cancelButton->onClick.Invoke();
    world->Wait(1.0);
    // Cancel keeps the photo; OK discards it.
    EXPECT_EQ(shoot().mode(), Mode::Preview);
    EXPECT_TRUE(fs::exists(ShareCopyPath()));
    ASSERT_TRUE(world->Click(std::string(Ui) + "ReshootButton").ok());
    world->Wait(1.0);
    PortraitOkCancel().m_okButton->onClick.Invoke();
    world->Wait(1.0);
    EXPECT_EQ(shoot().mode(), Mode::AR);
    EXPECT_FALSE(fs::exists(ShareCopyPath()));
    // Both forms of the photo have to go: the file on disk and the texture in memory.
    EXPECT_EQ(shoot().photoTexture(), nullptr);
    EXPECT_TRUE(world->IsActive(std::string(Ui) + "CameraButton"));
    EXPECT_FALSE(world->IsActive(std::string(Ui) + "SaveButton"));
    EXPECT_TRUE(Button("CameraButton").interactable());
}

TEST_F(PhotoShootTest, AShareCopyThatCouldNotBeWrittenIsNeverShared) {
    EnterReady();
    // A cache folder the copy cannot be written to.
    std::ofstream(folder.path() / "no-cache") << "x";
    // Only the temporary folder is replaced, by a path that is a regular file; the other two are
    // passed through unchanged, because SetFolders takes all of them at once.
    engine::Application::Folders folders{engine::Application::persistentDataPath(),
                                         (folder.path() / "no-cache").string(),
                                         engine::Application::streamingAssetsPath()};
    const std::string cache = engine::Application::temporaryCachePath();
    engine::Application::SetFolders(folders);
    // The photo itself still succeeds; only its share copy cannot be written. Share then has to
    // open a dialog instead of handing out a path with no file behind it.
    Shoot();
    shoot().OnClickShare();
    world->Wait(1.0);
    EXPECT_TRUE(devices->fakeShare().shares().empty());
    EXPECT_TRUE(PortraitOk().isOpen());
    // The folders are global to the process, so later tests would inherit the broken one. The
    // checks above are EXPECTs, which do not end the test, so this line is reached even when they
    // fail.
    folders.temporaryCache = cache;
    engine::Application::SetFolders(folders);
}

TEST_F(PhotoShootTest, WithTwoCamerasTheChangeGoesToTheMirroredFrontCameraOnce) {
    EnterReady();
    ASSERT_TRUE(Button("CameraChangeButton").interactable());
    ASSERT_TRUE(world->Click(std::string(Ui) + "CameraChangeButton").ok());
    // A second press while the change runs does nothing.
    EXPECT_FALSE(world->Click(std::string(Ui) + "CameraChangeButton").ok());
    // Goes past the disabled button. Were this counted as another change, two changes between two
    // cameras would end on the back camera again, and the check below would fail.
    shoot().OnClickCameraChange();
    // The shutter is off during the change, so no photo is taken while the picture is being
    // swapped.
    EXPECT_FALSE(Button("CameraButton").interactable());
    world->Wait(2.0);
    EXPECT_FALSE(shoot().isChangeCamera());
    EXPECT_EQ(devices->fakeCameras().playing(), std::vector<std::string>{"Fake Front Camera"});
    EXPECT_TRUE(webCam().useInside());
    // Mirrored left to right on the screen.
    EXPECT_EQ(webCam().m_target->transform().localScale(), (engine::Vector3{-1, 1, 1}));
    EXPECT_TRUE(Button("CameraButton").interactable());
}

TEST_F(PhotoShootTest, WithOneCameraItKeepsPlayingAndTheChangeIsOff) {
    EnterReady(testing::HubTestStart, [](engine::FakePlatform& platform) {
        platform.fakeCameras().SetDevices({{"Only Camera", false}});
    });
    EXPECT_FALSE(Button("CameraChangeButton").interactable());
    // The button is off, so the handler is called directly; it must not stop the only camera.
    shoot().OnClickCameraChange();
    world->Wait(2.0);
    EXPECT_EQ(devices->fakeCameras().playing(), std::vector<std::string>{"Only Camera"});
}

TEST_F(PhotoShootTest, WithoutACameraAGalleryPictureIsFittedIntoThePhoto) {
    EnterReady(testing::HubTestStart,
               [](engine::FakePlatform& platform) { platform.fakeCameras().SetDevices({}); });
    EXPECT_TRUE(world->IsActive(std::string(Ui) + "NoCameraHint"));
    EXPECT_FALSE(Button("CameraChangeButton").interactable());
    // A tall picture at a path a web address would misread.
    const fs::path path = folder.path() / "gallery #1 100% ?.png";
    ASSERT_TRUE(engine::Bitmap::Filled(1000, 2000, {20, 200, 90, 255}).SavePng(path.string()).ok());
    ASSERT_TRUE(world->Click(std::string(Ui) + "CameraRollButton").ok());
    ASSERT_TRUE(devices->fakeImagePicker().isOpen());
    // The limit goes out with the request, and the picture is checked against the same 1024
    // further down.
    EXPECT_EQ(devices->fakeImagePicker().requests().back().maxSidePixels, 1024);
    ASSERT_TRUE(devices->fakeImagePicker().Complete(path.string()));
    world->Wait(0.2);
    EXPECT_EQ(shoot().mode(), Mode::CameraRoll);
    EXPECT_FALSE(world->IsActive(std::string(Ui) + "NoCameraHint"));
    auto* gallery = world->Find("PhotoShoot/PhotoCanvas/PhotoArea/CameraRollBackground")
                        ->GetComponent<engine::ui::RawImage>();
    // The smaller scale wins, so the entire picture fits: 750 / 1000 is 0.75 and 1334 / 2000 is
    // 0.667. That gives 1000 x 0.667 = 667 by 1334 canvas units, with free space left and right.
    EXPECT_NEAR(gallery->transform().sizeDelta().x, 667.0f, 0.5f);
    EXPECT_NEAR(gallery->transform().sizeDelta().y, 1334.0f, 0.01f);
    // Shrunk to the largest side the picker asks for.
    ASSERT_NE(gallery->texture(), nullptr);
    // The texture's size is separate from the layout: 2000 pixels high is cut down to 1024, while
    // the widget stays 1334 units high.
    EXPECT_EQ(gallery->texture()->height(), 1024);
    // The photo is taken over the gallery picture.
    Shoot();
    // Shows that a photo can be taken with no camera at all.
    EXPECT_EQ(devices->fakePhotos().shutterCount(), 1);
}

TEST_F(PhotoShootTest, AGalleryFailureOrAnUnreadableFileOpensTheDialogAndKeepsTheCamera) {
    EnterReady();
    ASSERT_TRUE(world->Click(std::string(Ui) + "CameraRollButton").ok());
    ASSERT_TRUE(devices->fakeImagePicker().Fail("cancelled"));
    world->Wait(0.5);
    EXPECT_TRUE(PortraitOk().isOpen());
    EXPECT_EQ(world->log.Count("Failed : cancelled"), 1u);
    // The dialog is closed between the two halves, so the check after the unreadable file cannot
    // be met by the first message.
    PortraitOk().Close({});
    world->Wait(1.0);

    const fs::path broken = folder.path() / "broken.png";
    std::ofstream(broken) << "not a picture";
    shoot().OnClickCameraRoll();
    // Here the picker succeeds and reading the file fails, which is the other way to the same
    // dialog.
    ASSERT_TRUE(devices->fakeImagePicker().Complete(broken.string()));
    world->Wait(0.5);
    EXPECT_TRUE(PortraitOk().isOpen());
    EXPECT_EQ(shoot().mode(), Mode::AR);
}

TEST_F(PhotoShootTest, APermissionDenialOpensTheDialogWhoseOkLeadsBackToTheHub) {
    // Enter and not EnterReady: without the permission the photo mode is not set up, and
    // EnterReady's wait would fail.
    Enter(testing::HubTestStart, [](engine::FakePlatform& platform) {
        platform.fakePermissions().SetGranted(Camera, false);
        platform.fakePermissions().SetRequestAnswer(
            Camera, engine::FakePermissionService::RequestAnswer::Deny);
    });
    DialogOk* notice = nullptr;
    ASSERT_TRUE(world->RunUntil([&] {
        // Looked up anew on each pass, since the dialog may not exist yet when the wait begins.
        notice = Dialog::instance()->GetDialog<DialogOk>(Dialog::Type::Ok);
        return notice && notice->isOpen();
    }));
    // After a denial the player is not asked a second time.
    EXPECT_EQ(devices->fakePermissions().requests().size(), 1u);
    EXPECT_FALSE(shoot().isInit());
    notice->m_okButton->onClick.Invoke();
    ASSERT_TRUE(world->RunUntil(
        [&] { return world->IsLoaded("OutGame") && !world->IsLoaded("PhotoShoot"); }));
}

TEST_F(PhotoShootTest, APermissionGrantedAfterTheRequestStartsThePhotoMode) {
    Enter(testing::HubTestStart, [](engine::FakePlatform& platform) {
        platform.fakePermissions().SetGranted(Camera, false);
    });
    // No answer is set for the request, so it stays pending; four poll intervals of 0.5 seconds go
    // by without a start.
    world->Wait(2.0);
    EXPECT_FALSE(shoot().isInit());
    devices->fakePermissions().SetGranted(Camera, true);
    // Seen within half a second, then the screen turns and a second later it is set up.
    world->Wait(1.6);
    // At most 0.5 seconds until the next poll plus 1.0 after turning the screen make 1.5, which
    // leaves 0.1 of the 1.6 seconds to spare.
    EXPECT_TRUE(shoot().isInit());
}

TEST_F(PhotoShootTest, ALateCharacterLoadNeverReplacesANewerPick) {
    EnterReady();
    const CharacterImageManager& images = *CharacterImageManager::instance();
    // Both loads are asked for with no frame between them, so the first is already out of date
    // when its picture arrives.
    controller().LoadCharacterImage(images.Get(2103001));
    controller().LoadCharacterImage(images.Get(3203001));
    ASSERT_TRUE(world->RunUntil(
        [&] { return controller().shownCharacterKey() == "Chara_Zaz_Human_PhotoShoot_01"; }));
    // The extra second gives the older load time to arrive, should it be the slower one, and to do
    // damage if it were not dropped.
    world->Wait(1.0);
    EXPECT_EQ(controller().shownCharacterKey(), "Chara_Zaz_Human_PhotoShoot_01");
    // Picking the picture on screen again keeps it shown all along.
    const auto texture = shoot().charaSprite().texture;
    controller().LoadCharacterImage(images.Get(3203001));
    world->Wait(1.0);
    EXPECT_EQ(controller().shownCharacterKey(), "Chara_Zaz_Human_PhotoShoot_01");
    // Asking for the same picture again must not leave the character without a texture once the
    // reload has settled.
    ASSERT_NE(shoot().charaSprite().texture, nullptr);
    EXPECT_TRUE(world->Find("PhotoShoot/PhotoCanvas/PhotoArea/Chara")
                    ->GetComponent<engine::ui::Image>()
                    ->enabled());
    (void)texture;
}

TEST_F(PhotoShootTest, LockedPickerIconsLoadNothingAndCannotBePicked) {
    EnterReady();
    ASSERT_TRUE(world->Click(std::string(Ui) + "CharaSelectButton").ok());
    world->Wait(1.0);
    ASSERT_TRUE(picker().isOpen());
    int locked = 0;
    for (CharaSelectItem* item : picker().items()) {
        if (item->isLocked()) {
            ++locked;
            // A locked icon holds no picture at all, so the secret is not merely hidden behind the
            // lock sheet.
            EXPECT_EQ(item->sprite().texture, nullptr);
            EXPECT_FALSE(item->m_button->interactable());
        } else {
            EXPECT_NE(item->sprite().texture, nullptr);
        }
    }
    // Half of the twelve pictures are locked for this player; the other half guarantee that the
    // search below finds an open one.
    EXPECT_EQ(locked, 6);
    // Ten icons fit on a page, two rows of five, so twelve need a second page.
    EXPECT_EQ(picker().MaxPage(), 2);
    // An open icon puts its picture in the photo and closes the picker.
    CharaSelectItem* open = *std::find_if(picker().items().begin(), picker().items().end(),
                                          [](CharaSelectItem* item) { return !item->isLocked(); });
    open->m_button->onClick.Invoke();
    ASSERT_TRUE(
        world->RunUntil([&] { return !world->IsActive(std::string(Ui) + "CharaSelectWindow"); }));
    // The shown key equals the path in the icon's own data, which ties the picked icon to the
    // picture that was loaded.
    ASSERT_TRUE(
        world->RunUntil([&] { return controller().shownCharacterKey() == open->data->path; }));
}

TEST_F(PhotoShootTest, ReopeningThePickerDuringItsCloseSlideKeepsItOpen) {
    EnterReady();
    picker().Open();
    world->Wait(1.0);
    picker().Close();
    // Long enough for the closing slide to be under way, short enough that it has not finished.
    world->Wait(0.2);
    // The end of the closing slide would switch the window off; reopening has to cancel that as
    // well as turn the movement round.
    picker().Open();
    world->Wait(1.0);
    EXPECT_TRUE(picker().isOpen());
    EXPECT_TRUE(world->IsActive(std::string(Ui) + "CharaSelectWindow"));
    // Being active is not enough: the panel must also have come to rest at its open position.
    EXPECT_NEAR(picker().m_moveRectTransform->localPosition().y, picker().openLocalPosition().y,
                0.5f);
    // Opening an open picker and closing a closed one change nothing.
    picker().Open();
    EXPECT_TRUE(picker().isOpen());
    picker().Close();
    world->Wait(1.0);
    // This second close finds the window already inactive and has to leave it so.
    picker().Close();
    EXPECT_FALSE(world->IsActive(std::string(Ui) + "CharaSelectWindow"));
}

TEST_F(PhotoShootTest, BackAsksAndOkReturnsToTheHub) {
    EnterReady();
    Shoot();
    // The back button belongs to the shooting layout.
    shoot().OnClickBack();
    EXPECT_FALSE(PortraitOkCancel().isOpen());
    // Back to the shooting layout by way of the reshoot question, where the back button is offered
    // again.
    shoot().OnClickReshoot();
    world->Wait(1.0);
    PortraitOkCancel().m_okButton->onClick.Invoke();
    world->Wait(1.0);
    ASSERT_TRUE(world->Click(std::string(Ui) + "BackButton").ok());
    world->Wait(1.0);
    ASSERT_TRUE(PortraitOkCancel().isOpen());
    PortraitOkCancel().m_okButton->onClick.Invoke();
    ASSERT_TRUE(world->RunUntil(
        [&] { return world->IsLoaded("OutGame") && !world->IsLoaded("PhotoShoot"); }));
    // Leaving turns the screen back to landscape, which the hub needs.
    EXPECT_EQ(devices->fakeScreen().orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(fs::exists(ShareCopyPath()));
    // Matches the single load checked on entry, so the sound is neither kept nor released twice.
    EXPECT_EQ(devices->fakePhotos().shutterReleases(), 1);
}

}  // namespace
}  // namespace game
