#pragma once

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace game {

// Builds "Boot": the maker logos, the title screen (the shipped title picture when `pictures`
// can make it, else a drawn stand-in) with the start, data-transfer and cache-clear buttons,
// the player's id and the version, the download progress panel, the terms, name and transfer
// dialogs, and the boot controller with its helpers, which loads the system scene beneath when
// the application starts here.
void BuildBootScene(engine::Scene& scene, engine::Renderer* pictures = nullptr);

// Pictures under the read-only data folder.
inline constexpr const char* TitlePicturePath = "pictures/Boot/Title.jpg";
inline constexpr const char* LogoPicturePaths[] = {"pictures/Boot/Logo_Studio.png",
                                                   "pictures/Boot/Logo_Team.png"};

}  // namespace game
