#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "game/hub/TouchPointerList.h"

namespace engine {
class RectTransform;
}
namespace engine::ui {
class EventTrigger;
class Graphic;
struct PointerEventData;
}  // namespace engine::ui

namespace game {

// Makes a picture directly manipulable: one finger drags it, two pinch its scale and twist its
// rotation; it also reports long touches and quick repeated taps. Every gesture has its own
// switch, all off at start, so the owner decides which are live. Pointers are tracked by id
// through an event trigger on the picture; a pointer whose up never reached the picture is
// dropped once the event system no longer holds it, and everything is forgotten when the
// component is disabled or the application paused.
class ImageTouchControl : public engine::Component {
public:
    static constexpr float MaxScale = 2.0f;
    static constexpr float MinScale = 0.1f;
    // Seconds.
    static constexpr float LongTouchTime = 0.5f;
    static constexpr float ContinuousTouchIntervalTime = 0.3f;
    // Canvas units a finger may move in one frame and still make a long touch.
    static constexpr float LongTouchMoveLimit = 6.0f;
    // Seconds a gesture waits after it is recognised before it follows the fingers.
    static constexpr float GestureDelay = 0.1f;

    // The picture; found on this object when unset.
    engine::ui::Graphic* m_target = nullptr;

    int touchCount() const;
    int touchMeCount() const { return m_pointers.count(); }
    int touchMeCountOneFrame() const { return m_pointers.countOneFrame(); }
    bool isNotTouchMe() const { return touchMeCount() == 0; }
    bool isTouchMe() const { return touchMeCount() == 1; }
    bool isTowTouchMe() const { return touchMeCount() == 2; }
    bool isTouchMeOneFrame() const { return touchMeCountOneFrame() == 1; }
    bool isTouch() const { return touchCount() == 1; }
    bool isTwoTouch() const { return touchCount() == 2; }

    int continuousTouchMeCount() const { return m_continuousTouchMeCount; }
    void SetContinuousTouchMeCount(int count) { m_continuousTouchMeCount = count; }
    bool isContinuousNotTouchMe() const { return m_continuousTouchMeCount == 0; }
    bool isContinuousTouchMe() const { return m_continuousTouchMeCount > 1; }
    bool isContinuousTwoTouchMe() const { return m_continuousTouchMeCount == 2; }
    bool isLongTouchMe() const { return m_isLongTouchMe; }
    void SetIsLongTouchMe(bool value) { m_isLongTouchMe = value; }
    bool isLongTouchMeHold() const { return m_isLongTouchMeHold; }
    void SetIsLongTouchMeHold(bool value) { m_isLongTouchMeHold = value; }

    bool isEnabledTranslate = false;
    bool isEnabledScaling = false;
    bool isEnabledRotation = false;
    bool isEnabledLongTouch = false;
    bool isEnabledContinuousTouch = false;

    // Position, rotation and scale back to what they were when the component started.
    void ResetTransform();
    void OnPointerDown(const engine::ui::PointerEventData& data) { m_pointers.Add(data); }
    void OnPointerUp(const engine::ui::PointerEventData& data);
    // Touch i on the picture in the local space of the canvas above it; nothing without it.
    std::optional<engine::Vector2> GetTouchPosition(int touchIndex);
    // Degrees of the line from touch 1 to touch 0 on screen; 0 with fewer than two touches.
    float GetDegree() const;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    std::string typeName() const override { return "ImageTouchControl"; }

private:
    engine::Routine CoTranslate();
    engine::Routine CoScaling();
    engine::Routine CoRotation();
    engine::Routine CoLongTouch();
    engine::Routine CoContinuousTouch();
    bool IsRunning(std::uint64_t routine) const {
        return routine != 0 && isRoutineRunning(routine);
    }
    void Stop(std::uint64_t& routine);
    void StopEverything();
    float ScreenDistance() const;

    engine::ui::EventTrigger* m_trigger = nullptr;
    TouchPointerList m_pointers;
    engine::RectTransform* m_canvasRectTransform = nullptr;
    std::uint64_t m_coTranslate = 0;
    std::uint64_t m_coScaling = 0;
    std::uint64_t m_coRotation = 0;
    std::uint64_t m_coLongTouch = 0;
    std::uint64_t m_coContinuousTouch = 0;
    bool m_isSkipLongTouchCheck = false;
    bool m_isLongTouchMe = false;
    bool m_isLongTouchMeHold = false;
    int m_continuousTouchMeCount = 0;
    engine::Vector3 m_initPosition;
    float m_initRotation = 0.0f;
    engine::Vector3 m_initScale = engine::Vector3::One();
    bool m_started = false;
};

}  // namespace game
