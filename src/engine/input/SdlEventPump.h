#pragma once

#include <memory>

namespace engine {

class InputSystem;

// The one place that reads SDL's event queue. The frame loop calls Poll() once per frame:
// it begins the input frame and feeds every pending SDL event into the InputSystem
// (positions converted to window pixels). Needs SDL's video subsystem running (a Window
// exists). Installs SDL's text input as the input system's backend while it lives; the input
// system must outlive it. Not copyable.
class SdlEventPump {
public:
    explicit SdlEventPump(InputSystem& input);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    void Poll();
    // Sleeps until an event is queued or the seconds have passed; true when one is queued (it
    // stays queued for Poll).
    bool WaitForEvent(double seconds);

private:
    class SdlTextInput;
    InputSystem& m_input;
    std::unique_ptr<SdlTextInput> m_textInput;
};

}  // namespace engine
