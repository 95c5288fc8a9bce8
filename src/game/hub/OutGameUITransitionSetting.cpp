/*
 * Supplies the timing that page transitions run on: a fade time, a speed and a curve of time and
 * rate keys, read from JSON with the defaults kept for unusable values, and evaluated by linear
 * interpolation.
 */
#include "game/hub/OutGameUITransitionSetting.h"

#include <algorithm>

#include "base/Log.h"

namespace game {

float OutGameUITransitionSetting::GetRate(float time) const {
    // No keys means finished at once: the rate is 1 here, and EndTime gives 0, which skips the
    // movement loops.
    if (m_curve.empty()) return 1.0f;
    float value = m_curve.front().second;
    if (time >= m_curve.back().first) {
        value = m_curve.back().second;
    } else {
        for (size_t i = 1; i < m_curve.size(); ++i) {
            const auto [t1, v1] = m_curve[i];
            if (time > t1) continue;
            const auto [t0, v0] = m_curve[i - 1];
            // Between the keys (0, 0) and (1, 1) a time of 0.25 gives 0.25. Two keys at the same
            // time would divide by zero, so the second one's value is taken.
            value = t1 > t0 ? v0 + (v1 - v0) * ((time - t0) / (t1 - t0)) : v1;
            if (time < t0) value = v0;
            break;
        }
    }
    return std::clamp(value, 0.0f, 1.0f);
}

float OutGameUITransitionSetting::EndTime() const {
    return m_curve.empty() ? 0.0f : m_curve.back().first;
}

OutGameUITransitionSetting OutGameUITransitionSetting::FromJson(const base::Json& json,
                                                                const std::string& where) {
    OutGameUITransitionSetting setting;
    if (!json.is_object()) return setting;
    if (const auto it = json.find("fadeTime"); it != json.end() && it->is_number()) {
        setting.m_fadeTime = std::max(0.0f, it->get<float>());
    }
    if (const auto it = json.find("speed"); it != json.end() && it->is_number()) {
        const float speed = it->get<float>();
        // A speed of 0 or less is ignored, because the movement loops advance by it and would not
        // reach their end.
        if (speed > 0.0f) setting.m_speed = speed;
    }
    const auto curve = json.find("curve");
    if (curve == json.end()) return setting;
    std::vector<std::pair<float, float>> keys;
    bool ok = curve->is_array() && !curve->empty();
    float last = -1.0f;
    for (const auto& key : ok ? *curve : base::Json::array()) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number() ||
            key[0].get<float>() < last) {
            ok = false;
            break;
        }
        last = key[0].get<float>();
        keys.emplace_back(last, key[1].get<float>());
    }
    // The keys are collected apart and moved in only when all have passed, so a single bad key
    // rejects the whole curve.
    if (ok) {
        setting.m_curve = std::move(keys);
    } else {
        base::Log::Warning(where + ".curve: expected [[time, rate], …] in time order; the "
                             "default curve is used");
    }
    return setting;
}

}  // namespace game
