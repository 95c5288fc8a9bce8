#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class ImageTouchControl;
class PhotoShoot;
class UIPlaceUiPhoto;

// The character picture's two modes in the photo mode: Normal, and Edit while a finger is on
// it (drag, pinch, twist and repeated taps live, the edit frame shown). The edit frame follows
// the picture's place, turn, scale and size every frame.
class PhotoCharaController : public engine::Component {
public:
    enum class Mode { None, Normal, Edit, Num };

    static constexpr float ColorAlphaNormal = 1.0f;
    float m_semitransparent = 0.5f;
    // Seconds the frame stays after editing ends.
    float m_frameAutoHideTime = 0.5f;

    // Configured fields (borrowed).
    PhotoShoot* m_photoShoot = nullptr;
    UIPlaceUiPhoto* m_uiPlace = nullptr;

    void Initialize();
    void SetMode(Mode mode);
    Mode mode() const { return m_mode; }
    bool isEditing() const { return m_mode == Mode::Edit; }
    ImageTouchControl* touch() const { return m_touch; }

    void Update() override;
    void LateUpdate() override;
    std::string typeName() const override { return "PhotoCharaController"; }

private:
    engine::Routine CoHideFrame();
    void CopyRectTransform();

    ImageTouchControl* m_touch = nullptr;
    Mode m_mode = Mode::None;
    std::uint64_t m_hideFrame = 0;
};

}  // namespace game
