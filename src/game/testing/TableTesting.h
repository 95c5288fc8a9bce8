#pragma once

// Test support for the tables and the save store: a temporary application with its own data
// folders and a "System" scene built by the test.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Player.h"
#include "engine/core/Scene.h"

namespace game::testing {

// A fresh folder holding content/, data/ and cache/, set as the application's folders while it
// lives and removed afterwards.
class TemporaryApplication {
public:
    TemporaryApplication() {
        std::random_device random;
        m_root = std::filesystem::temp_directory_path() /
                 ("tobirune-save-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_root / "content" / "tables");
        m_previous = {engine::Application::persistentDataPath(),
                      engine::Application::temporaryCachePath(),
                      engine::Application::streamingAssetsPath()};
        UseContent((m_root / "content").string());
    }
    ~TemporaryApplication() {
        if (!m_previous.persistent.empty()) engine::Application::SetFolders(m_previous);
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    TemporaryApplication(const TemporaryApplication&) = delete;
    TemporaryApplication& operator=(const TemporaryApplication&) = delete;

    // Reads content from another folder (the source tree's content/, for the sample tables).
    void UseContent(const std::string& contentFolder) {
        engine::Application::SetFolders(
            {(m_root / "data").string(), (m_root / "cache").string(), contentFolder});
    }

    const std::filesystem::path& root() const { return m_root; }
    std::filesystem::path data() const { return m_root / "data"; }
    std::filesystem::path content() const { return m_root / "content"; }

    void WriteContent(const std::string& relative, const std::string& text) const {
        WriteFile(content() / relative, text);
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

private:
    std::filesystem::path m_root;
    engine::Application::Folders m_previous;
};

// A player whose "System" scene is made by `build`, started at once.
class SystemScene {
public:
    explicit SystemScene(std::function<void(engine::Scene&)> build)
        : m_player(std::make_unique<engine::VirtualClock>()) {
        m_player.sceneManager().RegisterScene("System", std::move(build));
        m_player.Start("System");
    }
    engine::Player& player() { return m_player; }

private:
    engine::Player m_player;
};

}  // namespace game::testing
