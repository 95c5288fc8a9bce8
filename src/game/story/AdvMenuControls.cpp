#include "game/story/AdvMenuControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/story/NovelMainView.h"

namespace game {

// The presses themselves are wired by the playback view, which runs the same engine actions;
// the controls here register so the main view can keep them idle while the menu folds.

void AdvMenuButtonAuto::Start() {
    if (m_novelMain) m_novelMain->RegistToggle(m_toggle);
}

void AdvMenuButtonFastForward::Start() {
    if (m_novelMain) m_novelMain->RegistToggle(m_toggle);
}

void AdvMenuButtonBackLog::Start() {
    if (m_novelMain) m_novelMain->RegistButton(m_button);
}

void AdvMenuButtonSkip::Start() {
    if (m_novelMain) m_novelMain->RegistButton(m_button);
}

}  // namespace game
