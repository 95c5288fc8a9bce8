/*
 * Turns a screen size into a scale factor, either fixed or blended from the width and height
 * ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

Vector2 CanvasScaler::referenceResolution() const {
    if (m_orientation == Orientation::Portrait) return {m_reference.y, m_reference.x};
    return m_reference;
}

float CanvasScaler::ScaleFactorFor(Vector2 screenPixels) const {
    if (m_scaleMode == ScaleMode::ConstantPixelSize) return m_constantFactor;
    const Vector2 reference = referenceResolution();
    // Keeps zero and negative sizes out of the divisions and logarithms.
    if (screenPixels.x <= 0 || screenPixels.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1.0f;
    }
    const float widthLog = std::log2(screenPixels.x / reference.x);
    const float heightLog = std::log2(screenPixels.y / reference.y);
    // For ratios 0.75 and 1 with match 0.5: log2 gives -0.415 and 0, the blend -0.2075, the result
    // about 0.866.
    return std::exp2(Lerp(widthLog, heightLog, m_match));
}

}  // namespace engine::ui
