/*
 * Shows the sprites one after the other from a routine that OnEnable starts once, then signals the
 * end to the boot controller. Awake disables the component, so the display waits until it is
 * enabled again. The routine's own end and End both pass through Finish, whose flag keeps the
 * signal from going out twice.
 */
#include "game/boot/LogoImages.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/boot/BootController.h"
#include "game/system/Fade.h"

namespace game {

void LogoImages::Awake() {
    m_image = gameObject().GetComponent<engine::ui::Image>();
    SetEnabled(false);
}

void LogoImages::OnEnable() {
    if (m_started) return;
    m_started = true;
    m_spriteIndex = 0;
    if (m_image) m_image->SetEnabled(true);
    StartRoutine(CoDisplay());
}

engine::Routine LogoImages::CoFade(bool fadeIn) {
    Fade* fade = Fade::instance();
    if (!fade) co_return;
    fade->Request(fadeIn ? Fade::Type::FadeIn : Fade::Type::FadeOut, m_fadeTime);
    while (fade->isRunning) co_await engine::NextFrame();
}

engine::Routine LogoImages::CoDisplay() {
    // With no sprites the loop is skipped and the controller is told right away.
    while (!isEnd()) {
        if (m_image) m_image->SetSprite(m_sprites[m_spriteIndex]);
        co_await CoFade(true);
        co_await engine::Seconds(m_dispTime);
        co_await CoFade(false);
        // Counted up before the pause, so isEnd is already true during the pause after the last
        // logo.
        ++m_spriteIndex;
        if (m_waitTime > 0) co_await engine::Seconds(m_waitTime);
    }
    Finish();
}

void LogoImages::End() {
    // Not from inside the display routine: that ends through Finish.
    StopAllRoutines();
    Finish();
}

void LogoImages::Finish() {
    if (m_ended) return;
    m_ended = true;
    if (m_controller) m_controller->OnLogoEndAsObservable().OnNext(rx::Unit{});
    if (m_image) m_image->SetEnabled(false);
    SetEnabled(false);
}

}  // namespace game
