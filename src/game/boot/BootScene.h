#pragma once

namespace engine {
class Renderer;
class Scene;
}  // namespace engine

namespace game {

// Builds "Boot": the title screen (the shipped title picture when `pictures` can make it, else
// a drawn stand-in), the version text, the start button, and the boot controller, which loads
// the system scene beneath when the application starts here.
void BuildBootScene(engine::Scene& scene, engine::Renderer* pictures = nullptr);

// The title picture under the read-only data folder.
inline constexpr const char* TitlePicturePath = "pictures/Boot/Title.jpg";

}  // namespace game
