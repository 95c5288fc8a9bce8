#pragma once

// Test support: a scenario sheet played through a NovelView on a virtual clock, with pictures
// drawn into a temporary folder and frames rendered off screen.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "novel/Engine.h"
#include "novel/FolderAssetFileManager.h"
#include "novel/ScenarioChecker.h"
#include "novel/ScriptBuilder.h"
#include "novel/ui/NovelView.h"
#include "novel/ui/PictureCache.h"

namespace novel::ui::testing {

// Pictures for tests and screenshots, drawn by code so no binary sits in the tree.
namespace pictures {

inline engine::Rgba8 Mix(engine::Rgba8 a, engine::Rgba8 b, float t) {
    auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

// A sky from `top` to `bottom` over a darker ground.
inline engine::Bitmap Landscape(int width, int height, engine::Rgba8 top, engine::Rgba8 bottom,
                               engine::Rgba8 ground) {
    engine::Bitmap image = engine::Bitmap::Filled(width, height, top);
    const int horizon = height * 2 / 3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y < horizon) {
                image.SetPixel(x, y, Mix(top, bottom, static_cast<float>(y) / horizon));
            } else {
                const float t = static_cast<float>(y - horizon) / (height - horizon);
                image.SetPixel(x, y, Mix(ground, {0, 0, 0, 255}, t * 0.6f));
            }
        }
    }
    return image;
}

// A standing figure: a head over rounded shoulders, transparent around it.
inline engine::Bitmap Figure(int width, int height, engine::Rgba8 color) {
    engine::Bitmap image = engine::Bitmap::Filled(width, height, {0, 0, 0, 0});
    const float headX = width / 2.0f, headY = height * 0.18f, headR = width * 0.2f;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float dx = x - headX, dy = y - headY;
            const bool head = dx * dx + dy * dy <= headR * headR;
            const float bodyTop = height * 0.36f;
            const float t = (y - bodyTop) / (height - bodyTop);
            const float halfWidth = width * (0.22f + 0.26f * std::sqrt(std::max(0.0f, t)));
            const bool body = y >= bodyTop && std::abs(dx) <= halfWidth;
            if (head || body)
                image.SetPixel(x, y, Mix(color, {255, 255, 255, 255}, head ? 0.25f : 0));
        }
    }
    return image;
}

inline engine::Bitmap Disc(int size, engine::Rgba8 color) {
    engine::Bitmap image = engine::Bitmap::Filled(size, size, {0, 0, 0, 0});
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy <= r * r) image.SetPixel(x, y, color);
        }
    }
    return image;
}

}  // namespace pictures

// A temporary folder with the pictures the test sheets name: bg/room.png, bg/night.png,
// chara/aoi.png, chara/ren.png, chara/ren_smile.png, ui/left.png, ui/right.png,
// ui/left_左フリック.png, ui/right_右フリック.png.
class PictureFolder {
public:
    PictureFolder() {
        std::random_device random;
        m_path =
            std::filesystem::temp_directory_path() /
            ("tobirune-novel-ui-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        Write("bg/room.png", pictures::Landscape(192, 108, {243, 156, 98, 255}, {121, 84, 140, 255},
                                                 {58, 44, 62, 255}));
        Write("bg/night.png", pictures::Landscape(192, 108, {18, 24, 58, 255}, {52, 66, 120, 255},
                                                  {20, 22, 34, 255}));
        Write("chara/aoi.png", pictures::Figure(90, 180, {214, 104, 122, 255}));
        Write("chara/ren.png", pictures::Figure(90, 180, {88, 132, 196, 255}));
        Write("chara/ren_smile.png", pictures::Figure(90, 180, {96, 178, 150, 255}));
        Write("ui/left.png", pictures::Disc(64, {240, 200, 120, 255}));
        Write("ui/right.png", pictures::Disc(64, {130, 200, 240, 255}));
        Write("ui/left_左フリック.png", pictures::Disc(64, {240, 200, 120, 255}));
        Write("ui/right_右フリック.png", pictures::Disc(64, {130, 200, 240, 255}));
    }
    ~PictureFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    void Write(const std::string& name, const engine::Bitmap& image) {
        std::filesystem::create_directories((m_path / name).parent_path());
        EXPECT_TRUE(image.SavePng((m_path / name).string()).ok()) << name;
    }

    std::filesystem::path m_path;
};

// A sheet written as rows of cells: Command, Arg1…Arg6, WaitType, Text, PageCtrl, Voice.
inline std::string Sheet(std::initializer_list<std::initializer_list<const char*>> rows) {
    std::string text =
        "Command\tArg1\tArg2\tArg3\tArg4\tArg5\tArg6\tWaitType\tText\tPageCtrl\tVoice\n";
    for (const auto& row : rows) {
        bool first = true;
        for (const char* cell : row) {
            if (!first) text += '\t';
            text += cell;
            first = false;
        }
        text += '\n';
    }
    return text;
}

// Plays `sheet` from "Start" in a scene "Novel" whose canvas holds the NovelView, on a
// 960x540 screen (half the reference, so one canvas unit is half a pixel).
class NovelViewTestScene {
public:
    static constexpr int Width = 960;
    static constexpr int Height = 540;
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // Textured: pictures are textures of the frame's renderer; Painted: they are painted from
    // their colours, as in the game program.
    enum class Pictures { Textured, Painted, Num };

    // `params` is an optional parameter sheet.
    explicit NovelViewTestScene(const std::string& sheet, const std::string& label = "Start",
                                const std::string& params = "",
                                Pictures pictures = Pictures::Textured)
        : m_folder(std::make_unique<PictureFolder>()),
          m_player(std::make_unique<engine::VirtualClock>()) {
        ScriptBuilder builder;
        builder.AddSheet("test.tsv", sheet);
        if (!params.empty()) builder.AddSheet("params.tsv", params);
        Start(builder, m_folder->path(), label, pictures);
    }

    // A scenario folder as the program reads it: every sheet under it, pictures and sounds
    // from its assets/ folder. Nothing plays until the test calls engine().StartGame(label).
    struct Folder {
        std::filesystem::path path;
    };
    explicit NovelViewTestScene(Folder folder)
        : m_player(std::make_unique<engine::VirtualClock>()) {
        ScriptBuilder builder;
        auto sheets = ScenarioChecker::ReadFolders({folder.path});
        EXPECT_TRUE(sheets.ok()) << (sheets.ok() ? "" : sheets.error().message);
        if (sheets.ok()) {
            for (const auto& read : *sheets) builder.AddSheet(read.name, read.text);
        }
        Start(builder, folder.path / "assets", "", Pictures::Textured);
    }

    ~NovelViewTestScene() {
        // The scene's views point into the pictures and the engine.
        m_events.reset();
        m_player.sceneManager().UnloadAll();
    }

    Engine& engine() { return m_engine; }
    NovelView& view() { return *m_view; }
    PictureCache& pictures() { return *m_pictures; }
    engine::Player& player() { return m_player; }

    void RunFrames(int count) { m_player.RunFrames(count, FrameSeconds); }
    void RunFor(double seconds) { m_player.RunFor(seconds, FrameSeconds); }

    // The object at "Canvas/…", or null.
    engine::GameObject* Find(const std::string& path) { return m_scene->Find(path); }
    bool Exists(const std::string& path) { return m_scene->Find(path) != nullptr; }
    bool IsActive(const std::string& path) {
        engine::GameObject* found = m_scene->Find(path);
        return found && found->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::GameObject* found = m_scene->Find(path);
        if (!found) return "<missing " + path + ">";
        auto* text = found->GetComponent<engine::ui::Text>();
        return text ? text->text() : "<no text at " + path + ">";
    }
    base::Status Click(const std::string& path) {
        base::Status status = m_events->SimulateClick("Novel/" + path);
        if (!status) ADD_FAILURE() << "click " << path << ": " << status.error().message;
        return status;
    }
    // A drag from the object's centre by (dx, dy) screen pixels (y up).
    base::Status Drag(const std::string& path, float dx, float dy) {
        return m_events->SimulateDrag("Novel/" + path, {dx, dy});
    }
    // Mouse-wheel notches over the object's centre.
    void Wheel(const std::string& path, float notches) {
        engine::GameObject* object = m_scene->Find(path);
        ASSERT_NE(object, nullptr) << path;
        auto centre = engine::ui::EventSystem::ScreenCenter(*object);
        ASSERT_TRUE(centre.ok());
        m_events->SendScroll(*centre, {0, notches});
    }
    // A click that may be refused, without failing the test.
    bool TryClick(const std::string& path) { return m_events->SimulateClick("Novel/" + path).ok(); }
    // Runs frames until the page waits for a tap; false when it does not within `seconds`.
    bool RunUntilWaiting(double seconds = 10) {
        return m_player.RunUntil([this] { return m_engine.page().isWaitingInput(); },
                                 static_cast<int>(seconds / FrameSeconds), FrameSeconds);
    }

    // Draws the current frame; then Pixel reads it (x from the left, y from the top).
    void Render() {
        ASSERT_TRUE(m_target);
        engine::ui::UiRenderer renderer(m_target->renderer(), m_target->textRenderer());
        renderer.RenderFrame(m_player.sceneManager());
        ASSERT_TRUE(m_target->Capture().ok());
    }
    std::array<std::uint8_t, 4> Pixel(int x, int y) const { return m_target->Pixel(x, y); }
    base::Status SavePng(const std::string& path) const { return m_target->SavePng(path); }
    bool hasText() const { return m_target && m_target->hasText(); }

private:
    void Start(ScriptBuilder& builder, const std::filesystem::path& assetFolder,
               const std::string& label, Pictures pictures) {
        auto target = engine::ui::OffscreenTarget::Create(
            Width, Height, engine::ui::OffscreenTarget::Text::DefaultFont);
        EXPECT_TRUE(target.ok()) << (target.ok() ? "" : target.error().message);
        if (target.ok()) m_target = std::move(target).value();
        m_assets = std::make_unique<FolderAssetFileManager>(assetFolder);
        m_pictures = std::make_unique<PictureCache>(
            *m_assets,
            m_target && pictures == Pictures::Textured ? &m_target->renderer() : nullptr);

        auto script = builder.Build();
        EXPECT_TRUE(script.ok()) << (script.ok() ? "" : script.error().message);
        m_engine.SetAssetFileManager(m_assets.get());
        if (script.ok()) m_engine.Boot(*script);
        if (!label.empty()) m_engine.StartGame(label);

        engine::ui::Canvas::SetScreenSize({static_cast<float>(Width), static_cast<float>(Height)});
        m_player.sceneManager().RegisterScene("Novel", [this](engine::Scene& scene) {
            engine::GameObject& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<engine::ui::Canvas>();
            canvas.AddComponent<engine::ui::CanvasScaler>();
            m_view = &canvas.AddComponent<NovelView>();
            m_view->Build(m_engine, *m_pictures);
        });
        m_scene = m_player.Start("Novel");
        m_events = std::make_unique<engine::ui::EventSystem>(m_player.sceneManager());
    }

    // The drawn test pictures; none for a scenario folder.
    std::unique_ptr<PictureFolder> m_folder;
    std::unique_ptr<engine::ui::OffscreenTarget> m_target;
    std::unique_ptr<FolderAssetFileManager> m_assets;
    std::unique_ptr<PictureCache> m_pictures;
    Engine m_engine;
    engine::Player m_player;
    engine::Scene* m_scene = nullptr;
    NovelView* m_view = nullptr;
    std::unique_ptr<engine::ui::EventSystem> m_events;
};

}  // namespace novel::ui::testing
