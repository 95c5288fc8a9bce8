/*
 * Runs a button press as a routine: block touches, play the particle effect, wait for it to end or
 * time out, then call the subclass's hook. The hook is where the derived buttons differ, each
 * forwarding to its own request on the hub controller.
 */
#include "game/hub/PressEffectView.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ParticleSystem.h"
#include "game/audio/AudioUtility.h"
#include "game/hub/OutGameController.h"
#include "game/system/BlockRaycastMask.h"

namespace game {
namespace {

// Holds one touch block for as long as it lives, also when the routine is cut off.
class TouchBlock {
public:
    TouchBlock() {
        if (BlockRaycastMask* mask = BlockRaycastMask::instance()) mask->On();
    }
    ~TouchBlock() {
        if (BlockRaycastMask::exists()) BlockRaycastMask::instance()->Off();
    }
    // A copy would lift the same block twice.
    TouchBlock(const TouchBlock&) = delete;
    TouchBlock& operator=(const TouchBlock&) = delete;
};

}  // namespace

void PressEffectView::Start() {
    if (!m_button) return;
    m_subscription = m_button->onClick.Subscribe([this] {
        // Clicks during a running press are ignored, so presses do not overlap.
        if (!isPlaying()) m_press = StartRoutine(CoPress());
    });
}

engine::Routine PressEffectView::CoPress() {
    {
        // The inner scope ends the block before the hook runs.
        TouchBlock block;
        if (m_particleSystem) m_particleSystem->Play();
        // The effect gets one frame before it is first asked whether it is alive.
        co_await engine::NextFrame();
        float waited = 0.0f;
        while (m_particleSystem && m_particleSystem->IsAlive() && waited < MaxEffectWait) {
            co_await engine::NextFrame();
            waited += engine::Time::deltaTime();
        }
    }
    OnEffectDone();
}

void StoryStartView::OnEffectDone() {
    if (m_controller) m_controller->OnClickStoryStart();
}

void StartCameraView::OnEffectDone() {
    if (m_controller) m_controller->OnClickStartCamera();
}

void StartCameraView::PlaySeClick() { AudioUtility::PlaySeClick(); }

}  // namespace game
