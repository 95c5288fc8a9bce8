#pragma once

// Test support, header only: the real game as the program starts it (headless, on the virtual
// clock), pointed at the real game server on loopback, with data folders that outlive one run
// so that a test can quit and launch again. Buttons are pressed as a finger would (a covered
// or locked button fails the press).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/app/GameHost.h"
#include "game/boot/BootController.h"
#include "game/bundles/AssetBundleManager.h"
#include "game/net/WebAPIManager.h"
#include "game/save/UserDataManager.h"
#include "game/system/Fade.h"
#include "game/system/SceneController.h"
#include "game/testing/FrameRunning.h"
#include "game/testing/LocalServer.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogBase.h"

namespace game::testing {

// Object paths of the boot scene and the system dialogs.
namespace boot_paths {
inline constexpr const char* Start = "Boot/Canvas/StartButton";
inline constexpr const char* DataTransfer = "Boot/Canvas/DataTransferButton";
inline constexpr const char* CacheClear = "Boot/Canvas/CacheClearButton";
inline constexpr const char* TermsDialog = "Boot/DialogCanvas/DialogTermOfService";
inline constexpr const char* Agree =
    "Boot/DialogCanvas/DialogTermOfService/Window/Frame/Panel/AgreeButton";
inline constexpr const char* Disagree =
    "Boot/DialogCanvas/DialogTermOfService/Window/Frame/Panel/DisagreeButton";
inline constexpr const char* NameDialog = "Boot/DialogCanvas/DialogInputName";
inline constexpr const char* HeroineName =
    "Boot/DialogCanvas/DialogInputName/Window/Frame/Panel/HeroineName";
inline constexpr const char* UserName =
    "Boot/DialogCanvas/DialogInputName/Window/Frame/Panel/UserName";
inline constexpr const char* NameOk =
    "Boot/DialogCanvas/DialogInputName/Window/Frame/Panel/OkButton";
inline constexpr const char* TransferDialog = "Boot/DialogCanvas/DialogDataTransfer";
inline constexpr const char* TransferUserId =
    "Boot/DialogCanvas/DialogDataTransfer/Window/Frame/Panel/UserId";
inline constexpr const char* TransferCode =
    "Boot/DialogCanvas/DialogDataTransfer/Window/Frame/Panel/Code";
inline constexpr const char* TransferOk =
    "Boot/DialogCanvas/DialogDataTransfer/Window/Frame/Panel/OkButton";
inline constexpr const char* Ok = "System/UICanvas/Dialog/DialogOk";
inline constexpr const char* OkTitle = "System/UICanvas/Dialog/DialogOk/Window/Frame/Panel/Title";
inline constexpr const char* OkButton =
    "System/UICanvas/Dialog/DialogOk/Window/Frame/Panel/OkButton";
inline constexpr const char* OkCancel = "System/UICanvas/Dialog/DialogOkCancel";
inline constexpr const char* OkCancelTitle =
    "System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/Title";
inline constexpr const char* OkCancelMessage =
    "System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/Message";
inline constexpr const char* OkCancelOk =
    "System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/OkButton";
inline constexpr const char* OkCancelCancel =
    "System/UICanvas/Dialog/DialogOkCancel/Window/Frame/Panel/CancelButton";
}  // namespace boot_paths

class BootTestWorld {
public:
    // A fresh server (serving the built content) and fresh data folders under `folder`.
    explicit BootTestWorld(const std::filesystem::path& folder,
                           std::vector<std::string> serverArguments = {})
        : server(folder / "server", WithContent(std::move(serverArguments))), m_folder(folder) {
        EXPECT_TRUE(server.ok()) << "the game server did not start";
        WebAPIManager::SetServerOverride(server.origin(), server.caFile());
    }
    ~BootTestWorld() {
        Quit();
        WebAPIManager::SetServerOverride("", "");
    }

    // Starts the game with the data folder `device` (one folder per device: "a", "b").
    void Launch(const std::string& device = "a") {
        Quit();
        AssetBundleManager::ResetForTesting();
        m_device = device;
        LaunchOptions options;
        options.headless = true;
        options.dataDir = (m_folder / device / "data").string();
        options.cacheDir = (m_folder / device / "cache").string();
        options.contentDir = std::string(TOBIRUNE_BINARY_DIR) + "/content";
        auto created = GameHost::Create(options);
        ASSERT_TRUE(created) << created.error().message;
        host = std::move(created).value();
        ASSERT_TRUE(host->Start());
    }
    // The game exits, as when the player closes it.
    void Quit() {
        host.reset();
        AssetBundleManager::ResetForTesting();
    }

    // Runs frames until the predicate holds; false after `realSeconds` of real time.
    bool RunUntil(const std::function<bool()>& predicate, double realSeconds = 20.0) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(static_cast<int>(realSeconds * 1000));
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            host->RunFrames(1);
        }
        return true;
    }
    void Frames(int count) { host->RunFrames(count); }

    engine::GameObject* Find(const std::string& path) const {
        return host->player().sceneManager().FindObject(path);
    }
    bool IsActive(const std::string& path) const {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* object = Find(path);
        if (!object) return "<no " + path + ">";
        auto text = host->TextOf(*object);
        return text ? *text : "<" + text.error().message + ">";
    }
    // Presses the object as a finger would; fails the test (and returns false) when it can't.
    bool Click(const std::string& path) {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object) return false;
        auto clicked = host->Click(*object);
        EXPECT_TRUE(clicked) << path << ": " << (clicked ? "" : clicked.error().message);
        Frames(1);
        return clicked.ok();
    }
    // Whether a press would reach the object now (it exists, is active, reacts and is on top).
    bool CanClick(const std::string& path) {
        engine::GameObject* object = Find(path);
        if (!object || !object->activeInHierarchy()) return false;
        auto* button = object->GetComponent<engine::ui::Selectable>();
        return button && button->IsInteractable() && button->enabled();
    }
    // Empties the field, as the player would, then types the text.
    void Type(const std::string& path, const std::string& text) {
        engine::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        if (auto* field = object->GetComponent<engine::ui::InputField>()) field->SetText("");
        ASSERT_TRUE(host->Type(*object, text)) << path;
    }
    // The dialog at `path` is fully open (its buttons react).
    bool DialogOpen(const std::string& path) const {
        engine::GameObject* object = Find(path);
        auto* dialog = object ? object->GetComponent<DialogBase>() : nullptr;
        return dialog && dialog->isOpen() && !dialog->isAnimating();
    }
    bool WaitForDialog(const std::string& path) {
        return RunUntil([&] { return DialogOpen(path); });
    }
    std::string Text(const char* key) const {
        return External::TextTableManager::instance()->GetTextOrEmpty(key);
    }

    BootController* boot() const {
        return host->player().sceneManager().FindObjectOfType<BootController>();
    }
    // The title is up and waits for the player.
    bool WaitForTitle() {
        return RunUntil([&] {
            const Fade* fade = Fade::instance();
            return boot() && boot()->isTitleShown() && CanClick(boot_paths::Start) && fade &&
                   !fade->isRunning && !fade->isOverlayEnabled() && !IsActive(boot_paths::Ok) &&
                   !IsActive(boot_paths::OkCancel);
        });
    }
    // The boot scene has gone and the scene asked for next is `scene`.
    bool WaitForLeaving(SceneId scene) {
        return RunUntil([&] {
            return !Find("Boot/BootController") &&
                   SceneController::instance().requestedSceneId() == scene &&
                   SceneController::instance().isDone();
        });
    }
    UserDataManager& store() const { return *UserDataManager::instance(); }

    // A first launch on `device` up to the open name dialog, past the terms.
    void StartToNames(const std::string& device = "a") {
        Launch(device);
        ASSERT_TRUE(WaitForTitle());
        Click(boot_paths::Start);
        ASSERT_TRUE(WaitForDialog(boot_paths::TermsDialog));
        Click(boot_paths::Agree);
        ASSERT_TRUE(WaitForDialog(boot_paths::NameDialog));
    }
    void ConfirmNames(const std::string& heroine, const std::string& user) {
        Type(boot_paths::HeroineName, heroine);
        Type(boot_paths::UserName, user);
        Click(boot_paths::NameOk);
    }
    // Sets the story's progress and posts the records of `types` to the server, as later
    // chapters would, and waits for the answer.
    void PostStory(bool prologueSeen, int progress,
                   std::vector<SaveDataType> types = {SaveDataType::Story}) {
        UserSaveData::StoryData& story = store().storyData();
        story.isCheckedPrologue = prologueSeen;
        story.progress = progress;
        bool posted = false;
        store().PostUserData(types, [&](const base::Json&) { posted = true; });
        ASSERT_TRUE(RunUntil([&] { return posted; }));
    }

    // The data folder's file of a category.
    std::filesystem::path FileOf(SaveDataType type, const std::string& device = "") const {
        return m_folder / (device.empty() ? m_device : device) / "data" / store().GetPath(type);
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // One value from the server's database (sqlite3 reads it beside the running server).
    std::string Query(const std::string& sql) const {
        const std::string database = (m_folder / "server" / "server.db").string();
        const std::string command = "sqlite3 -readonly '" + database + "' \"" + sql + "\"";
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            pclose(pipe);
        }
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
        return out;
    }
    int UserCount() const { return std::stoi("0" + Query("SELECT COUNT(*) FROM users")); }
    std::string ServerLog() const { return ReadBytes(m_folder / "server" / "server.log"); }

    base::CapturingLogSink log;
    LocalServer server;
    std::unique_ptr<GameHost> host;

private:
    static std::vector<std::string> WithContent(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(),
                         {"--content", std::string(TOBIRUNE_BINARY_DIR) + "/content"});
        return arguments;
    }

    std::filesystem::path m_folder;
    std::string m_device = "a";
};

}  // namespace game::testing
