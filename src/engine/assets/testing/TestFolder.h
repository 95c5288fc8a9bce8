#pragma once

#include <unistd.h>
#include <filesystem>
#include <random>
#include <string>

namespace engine::testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
class TestFolder {
public:
    TestFolder() {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() /
                 ("tobirune-assets-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_path);
    }
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace engine::testing_support
