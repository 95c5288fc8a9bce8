/*
 * Links the switch button to the controller in both directions. A press plays the animations and
 * starts a timed routine, which publishes the change request and then sets the button to the saved
 * form. The controller's button state comes back through a subscription that picks the sprite.
 */
#include "game/hub/CharacterChangeView.h"
#include "game/audio/AudioUtility.h"

#include "base/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/hub/CharacterImageController.h"
#include "game/save/UserDataManager.h"

namespace game {

void CharacterChangeView::Start() {
    if (!m_controller) return;
    m_subscriptions += m_controller->OnChangeButtonStateAsObservable().Subscribe(
        [this](AppDefine::CharaState state) {
            if (!m_buttonImage) return;
            const int index = static_cast<int>(state) - 1;
            // State 1 takes sprite 0 and state 2 takes sprite 1; a state outside that range clears
            // the sprite and disables the image.
            const bool known = index >= 0 && index < static_cast<int>(m_sprites.size());
            m_buttonImage->SetSprite(known ? m_sprites[static_cast<size_t>(index)]
                                           : engine::ui::Sprite{});
            m_buttonImage->SetEnabled(known && m_buttonImage->sprite().texture != nullptr);
        });
    if (m_button) m_subscriptions += m_button->onClick.Subscribe([this] { OnPress(); });
}

void CharacterChangeView::OnPress() {
    // Further presses are ignored until the pending switch has fired, so one animation makes one
    // request.
    if (isRoutineRunning(m_changeEvent)) return;
    if (m_animator) m_animator->Play(HIGHLIGHTED_ANIM_NAME, 0);
    if (m_charaAnimator) m_charaAnimator->Play(HIGHLIGHTED_ANIM_NAME, 0);
    PlaySeClick();
    // The animation's event, at the moment the picture is hidden by the switch effect.
    m_changeEvent = StartRoutine(CoChangeEvent());
}

engine::Routine CharacterChangeView::CoChangeEvent() {
    co_await engine::Seconds(m_changeEventTime);
    m_changeEvent = 0;
    ChangeCharacterSprite();
}

void CharacterChangeView::ChangeCharacterSprite() {
    if (!m_controller) return;
    // The request goes out before the saved form is read, so a form saved by its subscribers
    // meanwhile is the one the button shows.
    m_controller->OnChangeRequestAsSubject().OnNext(rx::Unit{});
    if (UserDataManager* store = UserDataManager::instance()) {
        m_controller->SetButtonState(store->configData().charaState);
    }
}

void CharacterChangeView::PlaySeClick() {
    AudioUtility::PlaySeClick();
}

}  // namespace game
