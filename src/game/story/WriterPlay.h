#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"

namespace engine {
class InputSystem;
class Player;
class Renderer;
}  // namespace engine

namespace game {

// A writer's play of one scenario folder (its sheets, and its pictures and sounds in
// "assets"), with the game's own commands, messages, name plates and route choice, and no save
// data or server:
//   tobirune --novel DIR [--label LABEL] [--watch]
struct WriterPlayOptions {
    std::filesystem::path folder;
    std::string label;  // empty: the scenario's start label
    // Reload edited sheets, checked first, at the current label.
    bool watch = false;

    static constexpr const char* SceneName = "Novel";
};

// Registers the scene "Novel" and starts it as the run's first scene. Fails when the folder has
// no sheet.
base::Status StartWriterPlay(engine::Player& player, const WriterPlayOptions& options,
                             engine::Renderer* renderer, engine::InputSystem* input);

}  // namespace game
