#pragma once

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace engine::testing_support {

// A shell script standing in for a helper program (xdg-open, zenity): `folder`/`name`, made
// executable, running `body`. Returns its path.
inline std::string WriteHelperScript(const std::filesystem::path& folder, const std::string& name,
                                     const std::string& body) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
    return path.string();
}

// Waits up to five seconds for a helper program started in the background to write `path`.
inline bool WaitForFile(const std::filesystem::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(path) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

}  // namespace engine::testing_support
