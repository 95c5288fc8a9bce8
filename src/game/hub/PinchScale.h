#pragma once

#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class TouchPointerList;

// One frame of a two-finger pinch on a picture's scale.
struct PinchScale {
    float minScale = 0.1f;
    float maxScale = 2.0f;
    // Keep the signs of the current scale's x and y when clamping (a mirrored picture stays
    // mirrored).
    bool keepSigns = false;

    // The scale the picture heads for when the fingers went from `previousDistance` to
    // `distance` apart (screen pixels): current × distance ÷ previousDistance, clamped on x to
    // the limits. Nothing for a frame that cannot say (fingers at one spot, a non-finite
    // result): the caller skips it.
    std::optional<engine::Vector3> Target(engine::Vector3 current, float previousDistance,
                                          float distance) const;
    // Half way from `current` to `target` along the sphere, as the picture follows the fingers
    // smoothly.
    static engine::Vector3 Step(engine::Vector3 current, engine::Vector3 target);

    // The pinch gesture with `pinch`'s limits: after `delay` seconds, follows the first two of
    // `pointers` each frame for as long as exactly two are held, scaling `target`. Both must
    // outlive the routine (the component that holds them runs it).
    static engine::Routine CoFollow(PinchScale pinch, engine::Transform& target,
                                    const TouchPointerList& pointers, float delay);
};

}  // namespace game
