#pragma once

#include <string>

namespace novel {

// How saving works in a play, and the picture captured for the save slot.
class SaveManager {
public:
    enum class SaveMode {
        Always,     // a game may be saved on any page
        SavePoint,  // only where the scenario marks a save point; the picture is kept for it
        Disable,
        Num
    };

    SaveMode saveMode() const { return m_saveMode; }
    void SetSaveMode(SaveMode mode) { m_saveMode = mode; }

    // The captured picture's encoded bytes (PNG); empty when none.
    const std::string& capturedPicture() const { return m_capturedPicture; }
    void SetCapturedPicture(std::string bytes) { m_capturedPicture = std::move(bytes); }
    void ClearCaptureTexture() { m_capturedPicture.clear(); }

private:
    SaveMode m_saveMode = SaveMode::Always;
    std::string m_capturedPicture;
};

}  // namespace novel
