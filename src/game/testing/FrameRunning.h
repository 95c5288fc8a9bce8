#pragma once

// Test support, header only: running a game's frames while real transfers happen, and a fresh
// folder per test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Player.h"
#include "engine/net/WebRequestPump.h"

namespace game::testing {

// Gives the player a request pump of its own, as the game's host does, and returns it for the
// web API manager (frames here do not wait for answers: the runners below poll in real time).
inline engine::WebRequestPump& GiveRequestPump(engine::Player& player) {
    auto pump = std::make_unique<engine::WebRequestPump>();
    engine::WebRequestPump& borrowed = *pump;
    player.SetRequestPump(std::move(pump));
    return borrowed;
}

// Runs frames of the default length until the predicate holds; false when it did not within
// `realSeconds` of real time. Between frames it sleeps `sleepMs`, so that real transfers move
// without the virtual clock racing ahead of them (0: no sleep, for runs without a network).
inline bool RunFramesUntil(engine::Player& player, const std::function<bool()>& predicate,
                           double realSeconds = 10.0, int sleepMs = 2) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(realSeconds * 1000));
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        player.RunFrame(engine::Player::DefaultFrameSeconds);
        if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    }
    return true;
}

// Starts a routine on `host` and runs frames until it has ended and `done` (if given) holds.
inline bool RunRoutine(engine::Player& player, engine::Component& host, engine::Routine routine,
                       const std::function<bool()>& done = {}, int sleepMs = 2) {
    const auto id = host.StartRoutine(std::move(routine));
    return RunFramesUntil(
        player, [&] { return !host.isRoutineRunning(id) && (!done || done()); }, 10.0, sleepMs);
}

// A fresh temporary folder for this test in this process; the caller removes it.
inline std::filesystem::path TestFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "test";
    for (char& c : name) {
        if (c == '/') c = '-';
    }
    auto folder = std::filesystem::temp_directory_path() /
                  ("tobirune-" + tag + "-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace game::testing
