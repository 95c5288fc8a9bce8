#pragma once

#include <cstdint>

#include "game/ui/DialogBase.h"

namespace game {

// The result of a time-skip item: the waiting time and the count held, each before and after.
// OK closes the dialog, then runs the OK action.
class DialogUseTimeOk : public DialogBase {
public:
    static constexpr int MIN_BUTTON_ACTION_COUNT = 1;
    static constexpr const char* TimeFormatKey = "Common-IntervalTimeFormat";
    static constexpr const char* MissingTime = "--:--:--";

    void SetAction(Action ok) { m_okAction = std::move(ok); }
    void SetClickAction(const std::vector<Action>& actions) override;
    std::string typeName() const override { return "DialogUseTimeOk"; }

    // Milliseconds, shown with the interval-time format as hours (0-23), minutes, seconds.
    void SetTimeTextValues(const std::string& title, std::int64_t msBefore, std::int64_t msAfter);
    void SetItemTextValues(const std::string& title, long long haveBefore, long long haveAfter);

    // "--:--:--" when the text tables or the format are missing.
    static std::string TimeText(std::int64_t ms);

    engine::ui::Button* m_okButton = nullptr;
    engine::ui::Text* m_timeTitle = nullptr;
    engine::ui::Text* m_timeBefore = nullptr;
    engine::ui::Text* m_timeAfter = nullptr;
    engine::ui::Text* m_haveTitle = nullptr;
    engine::ui::Text* m_haveBefore = nullptr;
    engine::ui::Text* m_haveAfter = nullptr;
    Action m_okAction;

protected:
    void ConnectButtons() override;
};

}  // namespace game
