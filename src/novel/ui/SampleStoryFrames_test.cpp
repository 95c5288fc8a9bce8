// The shipped sample story on screen: its pictures decode at the sizes the views expect, and
// frames of each route (the opening, its still, the flick choice, the middle and the
// confession) draw with real pictures and Japanese name plates. Every frame is kept as a PNG in
// the build folder ("story_frames/") for a look by eye.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "novel/MessagePage.h"
#include "novel/ui/testing/DemoGameStandIn.h"
#include "novel/ui/testing/NovelViewTestScene.h"

namespace novel::ui {
namespace {

using testing::NovelViewTestScene;

const std::filesystem::path StoryFolder =
    std::filesystem::path(TOBIRUNE_SOURCE_DIR) / "content" / "scenario" / "story";

std::string FramePath(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(TOBIRUNE_BINARY_DIR) / "story_frames";
    std::filesystem::create_directories(folder);
    return (folder / (name + ".png")).string();
}

TEST(SampleStoryPicturesTest, EveryPictureDecodesAtItsSize) {
    NovelViewTestScene scene(NovelViewTestScene::Folder{StoryFolder});
    struct Kind {
        const char* folder;
        float width, height;  // 0: any size
    };
    for (const Kind& kind : {Kind{"bg", 1920, 1080}, Kind{"still", 1920, 1080},
                             Kind{"chara", 640, 960}, Kind{"ui", 0, 0}}) {
        size_t count = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(StoryFolder / "assets" / kind.folder)) {
            const std::string path =
                std::string(kind.folder) + "/" + entry.path().filename().string();
            const PictureCache::Picture* picture = scene.pictures().Find(path);
            ASSERT_NE(picture, nullptr) << path;
            EXPECT_FALSE(picture->isPlaceholder()) << path;
            EXPECT_NE(picture->texture, nullptr) << path;
            if (kind.width > 0) {
                EXPECT_EQ(picture->pixelSize.x, kind.width) << path;
                EXPECT_EQ(picture->pixelSize.y, kind.height) << path;
            }
            ++count;
        }
        EXPECT_GT(count, 0u) << kind.folder;
    }
}

struct RouteFrames {
    const char* character;
    const char* plate;  // the character's name on the plate
};

// A route's label played as the program plays it, with the game stood in for.
class StoryPlay {
public:
    explicit StoryPlay(const std::string& label)
        : m_scene(NovelViewTestScene::Folder{StoryFolder}),
          m_standIn(m_scene.engine(), m_scene.view()) {
        m_scene.engine().SetMessageReceiver(&m_standIn);
        m_scene.view().SetNameFormatter(
            [this](const Speaker& speaker) { return m_standIn.DisplayName(speaker); });
        m_scene.engine().StartGame(label);
    }
    NovelViewTestScene& scene() { return m_scene; }

private:
    NovelViewTestScene m_scene;
    DemoGameStandIn m_standIn;
};

class SampleStoryFramesTest : public ::testing::TestWithParam<RouteFrames> {
protected:
    // Reads on, a tap a page, until `until` holds; false when it does not within `pages`.
    static bool ReadUntil(NovelViewTestScene& scene, const std::function<bool()>& until,
                          int pages = 60) {
        for (int page = 0; page < pages; ++page) {
            if (!scene.RunUntilWaiting(10)) return false;
            scene.RunFor(0.8);  // fades and typing settle
            if (until()) return true;
            if (!scene.TryClick("Canvas/Tap")) return false;
            scene.RunFrames(2);  // the tap lands on the next frame
        }
        return false;
    }

    // Draws the frame, keeps it, and checks that what is on screen is real pictures.
    static void Keep(NovelViewTestScene& scene, const std::string& name) {
        for (const auto& object : scene.engine().graphics().objects()) {
            const PictureCache::Picture* picture = scene.pictures().Find(object->pattern);
            ASSERT_NE(picture, nullptr) << name << ": " << object->pattern;
            EXPECT_FALSE(picture->isPlaceholder()) << name << ": " << object->pattern;
        }
        scene.Render();
        EXPECT_TRUE(scene.SavePng(FramePath(name)).ok());
    }

    static std::string Body(NovelViewTestScene& scene) {
        return scene.TextOf("Canvas/MessageWindow/Body");
    }
    static std::string Plate(NovelViewTestScene& scene) {
        return scene.TextOf("Canvas/MessageWindow/NamePlate/Name");
    }
};

TEST_P(SampleStoryFramesTest, DrawsTheRouteWithItsPictures) {
    const std::string character = GetParam().character;
    const std::string stem = character + "-";
    {
        StoryPlay play(character + "001");
        NovelViewTestScene& scene = play.scene();
        ASSERT_TRUE(ReadUntil(scene, [&] { return Plate(scene) == GetParam().plate; }));
        Keep(scene, stem + "01-opening");
        ASSERT_TRUE(ReadUntil(scene, [&] {
            const GraphicObject* bg = scene.engine().graphics().Find("Bg");
            return bg && bg->pattern.starts_with("still/");
        }));
        Keep(scene, stem + "02-still");
    }
    {
        StoryPlay play(character + "006");
        NovelViewTestScene& scene = play.scene();
        for (int frame = 0; frame < 6000 && !scene.engine().selections().isWaiting(); ++frame) {
            if (scene.engine().page().isWaitingInput()) {
                scene.RunFor(0.3);
                scene.TryClick("Canvas/Tap");
            }
            scene.RunFrames(1);
        }
        ASSERT_TRUE(scene.engine().selections().isWaiting());
        scene.RunFor(1);
        EXPECT_TRUE(scene.IsActive("Canvas/Selections/Sprite0"));
        EXPECT_TRUE(scene.IsActive("Canvas/Selections/Sprite1"));
        Keep(scene, stem + "03-flick");
    }
    {
        StoryPlay play(character + "009_b");
        NovelViewTestScene& scene = play.scene();
        ASSERT_TRUE(ReadUntil(scene, [&] { return Plate(scene) == GetParam().plate; }));
        Keep(scene, stem + "04-middle");
    }
    {
        StoryPlay play(character + "017");
        NovelViewTestScene& scene = play.scene();
        ASSERT_TRUE(ReadUntil(scene, [&] {
            return Plate(scene) == GetParam().plate &&
                   Body(scene).find("好き") != std::string::npos;
        }));
        Keep(scene, stem + "05-confession");
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, SampleStoryFramesTest,
                         ::testing::Values(RouteFrames{"Diruvo", "ディルヴォ"},
                                           RouteFrames{"Rudizu", "ルディズ"},
                                           RouteFrames{"Zaz", "ザズ"}),
                         [](const ::testing::TestParamInfo<RouteFrames>& info) {
                             return std::string(info.param.character);
                         });

}  // namespace
}  // namespace novel::ui
