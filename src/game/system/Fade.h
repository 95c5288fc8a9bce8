#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Routine.h"
#include "game/External/SingletonComponent.h"

namespace engine::ui {
class Image;
}

namespace game {

// The full-screen fade of the system scene. A fade-out leaves the screen covered by the
// overlay; a fade-in uncovers it and disables the overlay.
class Fade : public External::SingletonComponent<Fade> {
public:
    enum class Type { FadeIn = 0, FadeOut = 1, Num };

    static constexpr float AlphaMin = 0.0f;
    static constexpr float AlphaMax = 1.0f;

    // Starts a fade of the current `type` lasting `time` seconds; a time of 0 (or less)
    // completes in this frame. A fade still running is replaced by the new one.
    void Request(float time);
    void Request(Type fadeType, float time);

    // Configured fields.
    Type type = Type::FadeIn;
    // The overlay colour; its alpha is replaced by the fade's.
    engine::Color color = engine::Color::White();

    bool isRunning = false;
    // Runs once when the next fade ends, then is cleared.
    std::function<void()> onCompleted;

    // The full-screen overlay; when unset, the fade takes the image on its own object when it
    // first runs. Borrowed from the same scene.
    engine::ui::Image* m_image = nullptr;

    // The overlay as it is painted now.
    bool isOverlayEnabled() const;
    engine::Color overlayColor() const;

protected:
    void OnAwake() override;

private:
    engine::Routine CoProcess(float time);
    void Paint(engine::Color color);
    void SetOverlayEnabled(bool enabled);
    void TakeImage();

    bool m_imageTaken = false;
    bool m_overlayEnabled = false;
    engine::Color m_overlayColor = engine::Color::Clear();
    std::uint64_t m_routine = 0;
};

}  // namespace game
