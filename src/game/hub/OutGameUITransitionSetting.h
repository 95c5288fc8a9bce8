#pragma once

#include <utility>
#include <vector>

#include "base/Json.h"

namespace game {

// How the hub's pages move: the cross-fade time and the slide curve (time → rate, keys joined
// by straight lines). A slide is over at the curve's last key, wherever its value ends.
class OutGameUITransitionSetting {
public:
    // Seconds.
    float fadeTime() const { return m_fadeTime; }
    float speed() const { return m_speed; }
    // The curve at `time`, clamped to 0..1.
    float GetRate(float time) const;
    // The time of the curve's last key; 0 without keys.
    float EndTime() const;

    // Reads {"fadeTime", "speed", "curve": [[t, v], …]}; members left out or malformed keep
    // their defaults (logged with `where`).
    static OutGameUITransitionSetting FromJson(const base::Json& json, const std::string& where);

    float m_fadeTime = 0.25f;
    float m_speed = 1.0f;
    // A quick ease-out over a third of a second.
    std::vector<std::pair<float, float>> m_curve{
        {0.0f, 0.0f}, {0.08f, 0.45f}, {0.16f, 0.75f}, {0.24f, 0.92f}, {0.32f, 1.0f}};
};

}  // namespace game
