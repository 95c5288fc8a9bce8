/*
 * Polls the keys once per Update and turns them into calls on the view and the engine, provided
 * all three pointers are set and the scenario has not ended.
 */
#include "game/story/StoryReaderInput.h"

#include "engine/input/InputSystem.h"
#include "novel/Engine.h"
#include "novel/ui/NovelView.h"

namespace game {

void StoryReaderInput::Update() {
    if (!m_input || !m_engine || !m_view || m_engine->isEndScenario()) return;
    using Key = engine::Key;
    using Status = novel::UiManager::UiStatus;
    // Read before the keys act, so the checks below judge the state this Update began with.
    const Status status = m_engine->ui().status();

    if (m_input->GetKeyDown(Key::Space) || m_input->GetKeyDown(Key::Return)) m_view->OnTap();

    const bool control = m_input->GetKey(Key::LeftControl) || m_input->GetKey(Key::RightControl);
    if (control && !m_isSkipByKey && status == Status::Default) {
        m_isSkipByKey = true;
        m_engine->SetSkip(true);
    } else if (!control && m_isSkipByKey) {
        // Tested without the status, so letting go of Ctrl ends the skip in the back log or with a
        // hidden window too.
        m_isSkipByKey = false;
        m_engine->SetSkip(false);
    }

    if (m_input->GetKeyDown(Key::Escape) || m_input->GetKeyDown(Key::SecondaryClick)) {
        if (status == Status::HideMessageWindow) {
            m_view->OnTap();  // a tap on a hidden window only brings it back
        } else if (status == Status::Default) {
            m_view->OnClickHideMessageWindow();
        }
    }
    if (status == Status::Backlog && m_input->scrollDelta().y < 0) m_view->OnCloseBacklog();
}

}  // namespace game
