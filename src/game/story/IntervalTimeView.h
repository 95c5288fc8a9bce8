#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Text;
}

namespace game {

class IntervalTimeController;

// Shows the controller's remaining wait as hours, minutes and seconds in the format of the text
// "Common-IntervalTimeFormat" ("--:--:--" while no format can be had).
class IntervalTimeView : public engine::Component {
public:
    static constexpr const char* FormatKey = "Common-IntervalTimeFormat";
    static constexpr const char* NoFormatText = "--:--:--";

    void SetTimeText(int milliseconds);

    // Configured fields (borrowed, in this scene). `m_format` may be set to skip the look-up.
    IntervalTimeController* m_controller = nullptr;
    engine::ui::Text* m_text = nullptr;
    std::string m_format;

    void Start() override;

private:
    rx::Subscription m_subscription;
};

}  // namespace game
