// Runs the committed driver script tests/screens/dialogs.txt against the dialog gallery over
// the real system scene, headless, and keeps its screenshots under the build folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/driver/DriverHost.h"
#include "engine/driver/DriverRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "game/app/GameScenes.h"
#include "game/bundles/ResourceLoader.h"
#include "game/system/SceneController.h"
#include "game/ui/DialogGalleryController.h"
#include "game/ui/DialogGalleryScene.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::DriverHost;
using engine::DriverRunner;

// A headless run of the game's scenes plus the gallery, drawn off screen at 1280x720.
class GalleryHost final : public DriverHost {
public:
    // Both singletons are reset before the scenes are registered, so state left by an earlier test
    // in the same process doesn't reach this run. The event system comes last, as it works on the
    // player's scene manager.
    GalleryHost() : m_player(std::make_unique<engine::VirtualClock>()) {
        SceneController::ResetInstance();
        ResourceLoader::ResetInstance();
        RegisterGameScenes(m_player.sceneManager());
        m_player.sceneManager().RegisterScene(DialogGalleryController::SceneName,
                                              BuildDialogGalleryScene);
        m_events = std::make_unique<engine::ui::EventSystem>(m_player.sceneManager());
    }
    // The body runs before the members are destroyed, so the singletons are reset while the player
    // and its scenes still exist.
    ~GalleryHost() override {
        SceneController::ResetInstance();
        ResourceLoader::ResetInstance();
    }

    engine::Player& player() override { return m_player; }
    void RunFrames(int count) override { m_player.RunFrames(count); }
    void RunFor(double seconds) override { m_player.RunFor(seconds); }
    // Moves the virtual clock directly, without asking the player for frames as RunFrames and
    // RunFor do.
    void AdvanceClocks(double seconds) override { m_player.virtualClock()->Advance(seconds); }
    void ShiftWallClock(double seconds) override { m_player.virtualClock()->ShiftWall(seconds); }
    bool isClosed() const override { return false; }

    base::Status SaveScreenshot(const std::string& path) override {
        // The target is created at the first screenshot and kept for the later ones. If it can't
        // be created, the error goes back to the script's runner and the next call tries again.
        if (!m_target) {
            auto target = engine::ui::OffscreenTarget::Create(
                1280, 720, engine::ui::OffscreenTarget::Text::DefaultFont);
            if (!target) return target.error();
            m_target = std::move(target).value();
        }
        // An error in making the folder is dropped here; the status the caller gets is that of
        // SavePng.
        std::error_code ignored;
        fs::create_directories(fs::path(path).parent_path(), ignored);
        engine::ui::UiRenderer renderer(m_target->renderer(), m_target->textRenderer());
        renderer.RenderFrame(m_player.sceneManager());
        if (auto captured = m_target->Capture(); !captured) return captured;
        // Counts the frames that were captured, before the file is written; the test compares this
        // number at the end.
        ++screenshots;
        return m_target->SavePng(path);
    }
    base::Status Click(engine::GameObject& object) override {
        return m_events->SimulateClick(object);
    }
    base::Status Drag(engine::GameObject& object, float dx, float dy) override {
        return m_events->SimulateDrag(object, {dx, dy});
    }
    base::Status Type(engine::GameObject& object, const std::string& text) override {
        // The object is selected first because SendText and SendEditKey name no target of their
        // own. The submit key then ends the entry.
        m_events->SetSelected(&object);
        m_events->SendText(text);
        m_events->SendEditKey(engine::ui::EditKey::Submit);
        return base::Ok();
    }
    base::Result<std::string> TextOf(const engine::GameObject& object) const override {
        // A label is looked for before an input field, so an object that has both answers with its
        // label. An object with neither is an error, not an empty text.
        if (auto* label = object.GetComponent<engine::ui::Text>()) return label->plainText();
        if (auto* field = object.GetComponent<engine::ui::InputField>()) return field->text();
        return base::Error::Make(base::Error::Code::NotFound, object.name() + " shows no text");
    }

    int screenshots = 0;

private:
    // Declared first and so destroyed last: the event system below was built on this player's
    // scene manager and must go before it.
    engine::Player m_player;
    std::unique_ptr<engine::ui::EventSystem> m_events;
    std::unique_ptr<engine::ui::OffscreenTarget> m_target;
};

TEST(DialogGallery, TheDriverScriptShowsEveryKind) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const fs::path data =
        fs::temp_directory_path() / ("tobirune-gallery-" + std::to_string(::getpid()));
    // The folders are set before the host exists, so what the scenes load comes from the source
    // tree's content, while data and cache go to the temporary folder.
    engine::Application::SetFolders({(data / "data").string(), (data / "cache").string(),
                                     std::string(TOBIRUNE_SOURCE_DIR) + "/content"});
    base::CapturingLogSink log;
    {
        // The inner block ends the host's life before the temporary folder is removed below.
        GalleryHost host;
        ASSERT_TRUE(host.player().Start(DialogGalleryController::SceneName));
        std::ostringstream out;
        DriverRunner runner(host, out);
        const base::Status status =
            runner.RunFile(std::string(TOBIRUNE_SOURCE_DIR) + "/tests/screens/dialogs.txt");
        EXPECT_TRUE(status.ok()) << status.error().message << "\n" << log.Joined();
        // The script has to get as far as asking to quit, besides reporting no error.
        EXPECT_TRUE(runner.quitRequested());
        // This is the number of screenshots the script takes, so a screenshot added to or removed
        // from the script changes it too.
        EXPECT_EQ(host.screenshots, 13);
    }
    fs::remove_all(data);
}

}  // namespace
}  // namespace game
