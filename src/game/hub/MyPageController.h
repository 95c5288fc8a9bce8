#pragma once

#include "engine/core/Component.h"

namespace game {

class OutGameController;
class OutGameUITransitionController;

// Sits on the my page: each time the page becomes active it shows the line of the time of day,
// and after a minute there without leaving it says the idle line, once per visit.
class MyPageController : public engine::Component {
public:
    OutGameController* m_outGameController = nullptr;
    OutGameUITransitionController* m_uiTransitionController = nullptr;
    // Seconds.
    float m_leavingSpeechTime = 60.0f;

    bool isLeavingSpeach() const { return m_isLeavingSpeach; }

    void OnEnable() override;
    void Update() override;
    std::string typeName() const override { return "MyPageController"; }

private:
    float m_leavingTime = 0.0f;
    bool m_isLeavingSpeach = false;
};

}  // namespace game
