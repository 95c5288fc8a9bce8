#pragma once

namespace novel {

// The playback UI's state as the game and the views see it.
class UiManager {
public:
    enum class UiStatus { Default, Backlog, HideMessageWindow, Num };

    void Open() { m_isOpen = true; }
    void Close() { m_isOpen = false; }
    bool isOpen() const { return m_isOpen; }

    UiStatus status() const { return m_status; }
    // The scenario only moves on in Default: the back log and a hidden window hold it.
    void SetStatus(UiStatus status) { m_status = status; }

    bool isShowMenuButton() const { return m_isShowMenuButton; }
    void SetShowMenuButton(bool shown) { m_isShowMenuButton = shown; }

    // The flag the scenario's WaitCustom row waits for. Set by the game; the row clears it.
    bool isCustomInputTrigger() const { return m_isCustomInputTrigger; }
    void SetCustomInputTrigger(bool triggered) { m_isCustomInputTrigger = triggered; }

    // The system UI's loading indicator, which the game starts while the engine is loading.
    void StartLoadingIndicator() { m_isLoadingIndicatorShown = true; }
    void StopLoadingIndicator() { m_isLoadingIndicatorShown = false; }
    bool isLoadingIndicatorShown() const { return m_isLoadingIndicatorShown; }

private:
    bool m_isOpen = false;
    bool m_isLoadingIndicatorShown = false;
    UiStatus m_status = UiStatus::Default;
    bool m_isShowMenuButton = true;
    bool m_isCustomInputTrigger = false;
};

}  // namespace novel
