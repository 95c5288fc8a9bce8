/*
 * Turns a page request into a set of routines that run side by side. Request compares the target
 * with the current page, picks the matching out and in animations and launches them together with
 * the header and footer steps. Paired steps do not signal each other: they fit together because
 * they use the same fade time, or the same curve and speed. m_currentPage changes as soon as a
 * request is accepted, while m_dispPage follows after the fade time. Routines that hold a Busy
 * share one counter and the touch mask.
 */
#include "game/hub/OutGameUITransitionController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "base/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/system/BlockRaycastMask.h"
#include "game/system/Fade.h"
#include "game/hub/BGView.h"
#include "game/hub/FooterToggleView.h"
#include "game/hub/OutGameController.h"
#include "game/hub/OutGameUIPage.h"
#include "game/save/UserDataManager.h"

namespace game {
namespace {

using PageType = OutGameUITransitionController::PageType;

bool IsPage(PageType page) {
    return static_cast<int>(page) >= 0 && page < PageType::Num;
}

float Lerp(float from, float to, float rate) { return from + (to - from) * rate; }

}  // namespace

OutGameUITransitionController::Busy::Busy(OutGameUITransitionController& owner) : m_owner(owner) {
    // A counter and not a flag, because animations overlap: isAnimating turns false only when the
    // last Busy has gone.
    ++m_owner.m_running;
    if (BlockRaycastMask* mask = BlockRaycastMask::instance()) mask->On();
}

OutGameUITransitionController::Busy::~Busy() {
    --m_owner.m_running;
    // The mask may already be gone when a scene unload destroys the routine, so exists() is asked
    // before instance().
    if (BlockRaycastMask::exists()) BlockRaycastMask::instance()->Off();
}

void OutGameUITransitionController::Start() {
    if (!m_footer) m_footer = &gameObject();
    if (!m_canvasGroup) m_canvasGroup = m_footer->GetComponent<engine::ui::CanvasGroup>();
    // The parent's width replaces the configured distance, so that a page slides by exactly one
    // parent width; a width of 0 keeps the configured value.
    if (engine::GameObject* parent = m_footer->parent()) {
        const float width = parent->transform().rect().width;
        if (width > 0) m_pageMoveDistance = width;
    }
    // A positive distance set beforehand is kept. Otherwise a footer 150 high standing at y 20
    // gets 150 + 20 = 170.
    if (m_footerMoveDistance <= 0) {
        // Its own height plus where it stands above the bottom edge.
        m_footerMoveDistance =
            m_footer->transform().rect().height + std::abs(m_footer->transform().anchoredPosition().y);
    }
    Request(PageType::MyPage);
}

OutGameUIPage* OutGameUITransitionController::Page(PageType page) const {
    return IsPage(page) ? m_pageRoot[static_cast<size_t>(page)] : nullptr;
}

void OutGameUITransitionController::Request(PageType target) {
    if (!IsPage(target)) {
        base::Log::Warning("OutGameUITransition: no page " +
                             std::to_string(static_cast<int>(target)));
        return;
    }
    // m_currentPage already names the destination of a running transition, so asking for the same
    // page again starts nothing.
    if (target == m_currentPage) return;
    const PageType current = m_currentPage;
    if (current == PageType::Shop || current == PageType::Item) {
        if (OutGameUIPage* page = Page(current)) page->StopPageRoutines();
    }
    SyncToggle(target);
    // The first request, made by Start, has no page to leave: it puts the pages at the rest
    // position with only the target active and sets m_dispPage at once, without any animation.
    if (current == PageType::None) {
        for (int i = 0; i < static_cast<int>(PageType::Num); ++i) {
            if (OutGameUIPage* page = m_pageRoot[static_cast<size_t>(i)]) {
                page->SetActive(i == static_cast<int>(target));
                page->SetPositionX(DefaultPos);
            }
        }
        m_currentPage = target;
        m_dispPage.SetValue(target);
        PlayChangeVoice();
        return;
    }
    // The way back to the character select has its own method, which also handles the header, the
    // footer and m_currentPage; returning here keeps those steps from running twice.
    if (target == PageType::CharacterSelect && current == PageType::Profile) {
        OnClickProfileClose();
        return;
    }
    RequestChangeHeader(target);
    // The footer left the screen for the profile; whatever leads away from it brings it back.
    if (current == PageType::Profile) {
        RequestFooterIn();
        Launch(CoBgSecondOut());
    }
    if (target == PageType::MyPage || current == PageType::MyPage) {
        RequestFadeOut(current);
        RequestFadeIn(target);
    } else if (target == PageType::Profile && current == PageType::CharacterSelect) {
        RequestProfileOut(current);
        RequestProfileIn(target);
        RequestFooterOut();
    } else if (target < current) {
        // The enum's order gives the direction: from Shop (5) to Album (1) the old page leaves to
        // the right and the new one enters from the left; from Album to Shop both move the other
        // way.
        RequestMoveOutToRight(current);
        RequestMoveInFromLeft(target);
    } else {
        RequestMoveOutToLeft(current);
        RequestMoveInFromRight(target);
    }
    m_currentPage = target;
}

void OutGameUITransitionController::OnClickProfileClose() {
    // A second press finds CharacterSelect current and does nothing, since the page is switched at
    // the end of this method and not when the animation ends.
    if (m_currentPage != PageType::Profile) return;
    RequestProfileOut(PageType::Profile);
    Launch(CoBgSecondOut());
    RequestFadeInFromProfile(PageType::CharacterSelect);
    RequestFooterIn();
    RequestChangeHeader(PageType::CharacterSelect);
    SyncToggle(PageType::CharacterSelect);
    m_currentPage = PageType::CharacterSelect;
}

void OutGameUITransitionController::SyncToggle(PageType page) {
    // The profile belongs to the character select's toggle.
    const PageType owner = page == PageType::Profile ? PageType::CharacterSelect : page;
    FooterToggleView* view = m_footerRoot[static_cast<size_t>(owner)];
    // Silent keeps the toggle's listeners out of it, so that following a page change does not set
    // off another request. The page serves as an unchecked index; both callers pass a valid one.
    if (view && view->m_toggle) view->m_toggle->SetIsOn(true, engine::ui::Toggle::Notify::Silent);
}

void OutGameUITransitionController::RequestFooterOut() {
    Launch(CoMoveFooter(DefaultPos, -m_footerMoveDistance));
}

void OutGameUITransitionController::RequestFooterIn() {
    Launch(CoMoveFooter(-m_footerMoveDistance, DefaultPos));
}

void OutGameUITransitionController::PlayChangeVoice() {
    // Before the hub is set up there is no speech id to choose the voice by; the hub plays
    // the first page's voice once it is.
    if (!IsPage(m_currentPage) || !m_outGameController || !m_outGameController->isReady()) return;
    FooterToggleView* view = m_footerRoot[static_cast<size_t>(m_currentPage)];
    if (!view) return;
    UserDataManager* store = UserDataManager::exists() ? UserDataManager::instance() : nullptr;
    view->PlayVoiceClip(store ? store->storyData().charaId : AppDefine::CharaId::None);
}

int OutGameUITransitionController::GetSpeachId() const {
    return m_outGameController ? m_outGameController->SpeachId() : 0;
}

void OutGameUITransitionController::RequestChangeHeader(PageType page) {
    Launch(CoChangeHeader(page));
}
void OutGameUITransitionController::RequestFadeOut(PageType page) { Launch(CoFadeOut(page)); }
void OutGameUITransitionController::RequestFadeIn(PageType page) { Launch(CoFadeIn(page)); }
void OutGameUITransitionController::RequestProfileOut(PageType page) {
    Launch(CoProfileOut(page));
}

void OutGameUITransitionController::RequestProfileIn(PageType page) {
    // The profile stands at full alpha at once, while CoProfileOut fades the character select away
    // and CoProfileInBg brings up the second background.
    if (OutGameUIPage* root = Page(page)) {
        root->SetPositionX(DefaultPos);
        root->SetActive(true);
        root->SetInteractable(true);
        root->SetAlpha(1.0f);
    }
    Launch(CoProfileInBg());
}

void OutGameUITransitionController::RequestMoveOutToRight(PageType page) {
    Launch(CoMovePage(page, DefaultPos, m_pageMoveDistance, false));
}
void OutGameUITransitionController::RequestMoveOutToLeft(PageType page) {
    Launch(CoMovePage(page, DefaultPos, -m_pageMoveDistance, false));
}
void OutGameUITransitionController::RequestMoveInFromLeft(PageType page) {
    Launch(CoMovePage(page, -m_pageMoveDistance, DefaultPos, true));
}
void OutGameUITransitionController::RequestMoveInFromRight(PageType page) {
    Launch(CoMovePage(page, m_pageMoveDistance, DefaultPos, true));
}
void OutGameUITransitionController::RequestFadeInFromProfile(PageType page) {
    Launch(CoFadeInFromProfile(page));
}

void OutGameUITransitionController::SetFooterPositionY(float y) {
    if (!m_footer) return;
    engine::Vector2 position = m_footer->transform().anchoredPosition();
    position.y = y;
    m_footer->transform().SetAnchoredPosition(position);
}

void OutGameUITransitionController::SetFooterInteractable(bool interactable) {
    if (m_canvasGroup) m_canvasGroup->SetInteractable(interactable);
}

// ---- Routines ----

engine::Routine OutGameUITransitionController::CoWaitFade() {
    while (Fade::exists() && Fade::instance()->isRunning) co_await engine::NextFrame();
}

engine::Routine OutGameUITransitionController::CoChangeHeader(PageType page) {
    co_await engine::Seconds(m_setting.fadeTime());
    m_dispPage.SetValue(page);
}

engine::Routine OutGameUITransitionController::CoFadeOut(PageType page) {
    Busy busy(*this);
    if (Fade* fade = Fade::instance()) fade->Request(Fade::Type::FadeOut, m_setting.fadeTime());
    // The fade gets a frame to start before CoWaitFade looks at it; a flag still down would end
    // the wait at once and switch the page off in plain view.
    co_await engine::NextFrame();
    co_await CoWaitFade();
    if (OutGameUIPage* root = Page(page)) root->SetActive(false);
}

engine::Routine OutGameUITransitionController::CoFadeIn(PageType page) {
    if (OutGameUIPage* root = Page(page)) root->SetPositionX(DefaultPos);
    Busy busy(*this);
    // CoFadeOut is launched in the same request, so this wait lasts as long as the fade-out; the
    // new page is switched on behind the covered screen and then revealed.
    co_await engine::Seconds(m_setting.fadeTime());
    if (OutGameUIPage* root = Page(page)) {
        root->SetActive(true);
        root->SetAlpha(1.0f);
        root->SetInteractable(true);
    }
    if (Fade* fade = Fade::instance()) fade->Request(Fade::Type::FadeIn, m_setting.fadeTime());
    co_await engine::NextFrame();
    co_await CoWaitFade();
    PlayChangeVoice();
}

engine::Routine OutGameUITransitionController::CoProfileOut(PageType page) {
    Busy busy(*this);
    OutGameUIPage* root = Page(page);
    if (root) root->SetInteractable(false);
    const float fadeTime = m_setting.fadeTime();
    // With a fade time of 0 the loop is skipped, so the division by fadeTime is not reached.
    for (float t = 0.0f; t < fadeTime; t += engine::Time::deltaTime()) {
        if (root) root->SetAlpha(1.0f - std::clamp(t / fadeTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (root) {
        root->SetActive(false);
        root->SetAlpha(1.0f);
        root->SetInteractable(true);
    }
}

engine::Routine OutGameUITransitionController::CoProfileInBg() {
    Busy busy(*this);
    // Cleared before the delay, so that nothing left by an earlier fade shows during it. With the
    // default values the background stays hidden for 1 second and then rises over 0.5; at t = 0.25
    // its alpha is 0.5.
    if (m_bgView) m_bgView->SetAlphaBGOtherSecond(0.0f);
    co_await engine::Seconds(m_profileInBgDelayTime);
    const float fadeTime = m_profileInBgFadeTime;
    for (float t = 0.0f; t < fadeTime; t += engine::Time::deltaTime()) {
        if (m_bgView) m_bgView->SetAlphaBGOtherSecond(std::clamp(t / fadeTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (m_bgView) m_bgView->SetAlphaBGOtherSecond(1.0f);
}

// Holds no Busy, so it neither blocks touches nor counts in isAnimating.
engine::Routine OutGameUITransitionController::CoBgSecondOut() {
    const float fadeTime = m_setting.fadeTime();
    for (float t = 0.0f; t < fadeTime; t += engine::Time::deltaTime()) {
        if (m_bgView) m_bgView->SetAlphaBGOtherSecond(1.0f - std::clamp(t / fadeTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (m_bgView) m_bgView->SetAlphaBGOtherSecond(0.0f);
}

engine::Routine OutGameUITransitionController::CoFadeInFromProfile(PageType page) {
    const float fadeTime = m_setting.fadeTime();
    co_await engine::Seconds(fadeTime);
    // Taken only after the wait; until then the Busy of CoProfileOut, launched by the same
    // OnClickProfileClose, holds the touch block.
    Busy busy(*this);
    OutGameUIPage* root = Page(page);
    if (root) {
        root->SetPositionX(DefaultPos);
        root->SetActive(true);
        root->SetAlpha(0.0f);
        root->SetInteractable(false);
    }
    for (float t = 0.0f; t < fadeTime; t += engine::Time::deltaTime()) {
        if (root) root->SetAlpha(std::clamp(t / fadeTime, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    if (root) {
        root->SetAlpha(1.0f);
        root->SetInteractable(true);
    }
}

engine::Routine OutGameUITransitionController::CoMoveFooter(float init, float target) {
    Busy busy(*this);
    SetFooterInteractable(false);
    SetFooterPositionY(init);
    // Over at the curve's last key, wherever the curve ends: the footer snaps to its place.
    const float end = m_setting.EndTime();
    for (float t = 0.0f; t < end;) {
        co_await engine::NextFrame();
        // t is curve time and not seconds: with the last key at 1 and a speed of 2 the move takes
        // about half a second.
        t += engine::Time::deltaTime() * m_setting.speed();
        SetFooterPositionY(Lerp(init, target, m_setting.GetRate(t)));
    }
    SetFooterPositionY(target);
    SetFooterInteractable(true);
}

engine::Routine OutGameUITransitionController::CoMovePage(PageType page, float init, float target,
                                                          bool slideIn) {
    Busy busy(*this);
    OutGameUIPage* root = Page(page);
    if (root) {
        // An incoming page has to be active before it can be seen sliding; an outgoing one is
        // switched off only after it has reached its target.
        if (slideIn) {
            root->SetActive(true);
            root->SetAlpha(1.0f);
        }
        root->SetInteractable(false);
        root->SetPositionX(init);
    }
    const float end = m_setting.EndTime();
    for (float t = 0.0f; t < end;) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime() * m_setting.speed();
        // Entering from the right over a distance of 1920, a rate of 0.25 puts the page at 1920 +
        // (0 - 1920) * 0.25 = 1440.
        if (root) root->SetPositionX(Lerp(init, target, m_setting.GetRate(t)));
    }
    if (root) {
        root->SetPositionX(target);
        root->SetInteractable(true);
        if (!slideIn) root->SetActive(false);
    }
    // The outgoing page runs this same routine, so the check keeps a slide to one voice, that of
    // the new page.
    if (slideIn) PlayChangeVoice();
}

}  // namespace game
