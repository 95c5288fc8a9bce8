/*
 * Turns the changing distance between two fingers into a picture's scale. Each frame the routine
 * compares the distance with the previous frame's, works out a clamped target scale and moves the
 * picture half way there. The scale is read back from the transform every time, so the steps build
 * on each other. Finger positions come from the pointer list as they stand; the routine does not
 * refresh them itself.
 */
#include "game/hub/PinchScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/hub/TouchPointerList.h"

namespace game {
namespace {

// Fingers closer than this (pixels) give no usable ratio.
constexpr float MinFingerDistance = 0.5f;

float Length(engine::Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool IsFinite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// With signs kept, x and y take the signs of the given vector while z stays as passed.
engine::Vector3 Uniform(float value, engine::Vector3 signs, bool keepSigns) {
    if (!keepSigns) return {value, value, value};
    return {std::copysign(value, signs.x), std::copysign(value, signs.y), value};
}

}  // namespace

std::optional<engine::Vector3> PinchScale::Target(engine::Vector3 current, float previousDistance,
                                                  float distance) const {
    if (!std::isfinite(previousDistance) || !std::isfinite(distance) ||
        previousDistance < MinFingerDistance || distance < MinFingerDistance) {
        return std::nullopt;
    }
    // A scale of 1.5 with fingers going from 100 to 150 pixels apart gives 2.25, which the default
    // limits cut to 2.
    engine::Vector3 target = current * (distance / previousDistance);
    if (!IsFinite(target)) return std::nullopt;
    // The limits apply to the size, whatever the mirroring.
    const float size = keepSigns ? std::fabs(target.x) : target.x;
    if (size > maxScale) target = Uniform(maxScale, current, keepSigns);
    // Measured again because the upper clamp may have replaced the target; if the limits cross,
    // the minimum wins.
    if ((keepSigns ? std::fabs(target.x) : target.x) < minScale) {
        target = Uniform(minScale, current, keepSigns);
    }
    return target;
}

engine::Vector3 PinchScale::Step(engine::Vector3 current, engine::Vector3 target) {
    constexpr float t = 0.5f;
    const float from = Length(current);
    const float to = Length(target);
    // A zero vector has no direction to normalise, so the blend is done per component.
    if (from <= 0.0f || to <= 0.0f) return current + (target - current) * t;
    const engine::Vector3 a = current * (1.0f / from);
    const engine::Vector3 b = target * (1.0f / to);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
    const float angle = std::acos(dot);
    // Length is blended apart from direction: from 1 to 3 gives 2.
    const float length = from + (to - from) * t;
    const float s = std::sin(angle);
    // Nearly the same or opposite directions: a straight blend says the same and cannot divide
    // by zero.
    if (s < 1e-4f) return current + (target - current) * t;
    const engine::Vector3 direction =
        a * (std::sin((1.0f - t) * angle) / s) + b * (std::sin(t * angle) / s);
    return direction * length;
}

engine::Routine PinchScale::CoFollow(PinchScale pinch, engine::Transform& target,
                                     const TouchPointerList& pointers, float delay) {
    co_await engine::Seconds(delay);
    // Negative means no distance has been read yet, so the first frame records one without
    // scaling.
    float previous = -1.0f;
    while (pointers.count() == 2) {
        const float distance = pointers.FirstTwoDistance();
        if (previous >= 0.0f) {
            const engine::Vector3 scale = target.localScale();
            if (auto next = pinch.Target(scale, previous, distance)) {
                target.SetLocalScale(Step(scale, *next));
            }
        }
        previous = distance;
        co_await engine::NextFrame();
    }
}

}  // namespace game
