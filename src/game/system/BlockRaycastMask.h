#pragma once

#include "game/External/SingletonComponent.h"

namespace engine::ui {
class Image;
}

namespace game {

// A counted touch block over the whole screen. The component sits on an object with a
// full-screen, transparent image; while at least one block is held the image catches every
// touch, so nothing under it reacts.
class BlockRaycastMask : public External::SingletonComponent<BlockRaycastMask> {
public:
    // Takes one block: touches are blocked when the count reaches 0 or more.
    void On();
    // Releases one block: touches pass again when the count drops to 0 or less. An extra Off
    // drives the count below 0, so a later On blocks only once it brings the count back to 0.
    void Off();
    void ResetReferenceCount() { m_reference_count = 0; }
    // Lets touches through a held block while a dialog that must be answered is open above it
    // (the network's retry dialog during a purchase); Resume puts the block back. Counted, and
    // independent of On and Off.
    void Suspend();
    void Resume();

    int referenceCount() const { return m_reference_count; }
    // True while the image catches touches.
    bool isBlocking() const;

    // The full-screen image; when unset, the one on this object. Borrowed.
    engine::ui::Image* m_image = nullptr;

protected:
    void OnAwake() override;

private:
    void SetBlocking(bool blocking);

    void Apply();

    int m_reference_count = 0;
    bool m_blocking = false;
    int m_suspend_count = 0;
};

}  // namespace game
