#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/hub/OutGameUITransitionSetting.h"
#include "rx/Observable.h"
#include "rx/Subject.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace game {

class BGView;
class FooterToggleView;
class OutGameController;
class OutGameUIPage;

// Switches the hub's seven pages: a cross-fade through the full-screen fade when the my page
// is involved, a horizontal slide between the other pages (direction by page order), and a
// fade between the character select and the profile while the footer leaves the screen.
// Touches are blocked while anything moves. Requests are not queued: a new one starts its own
// animations at once.
class OutGameUITransitionController : public engine::Component {
public:
    enum class PageType {
        None = -1,
        MyPage = 0,
        Album = 1,
        CharacterSelect = 2,
        Profile = 3,
        Item = 4,
        Shop = 5,
        Option = 6,
        Num = 7
    };
    static constexpr float DefaultPos = 0.0f;
    static constexpr float RateMin = 0.0f;
    static constexpr float RateMax = 1.0f;

    // Goes to a page; a page outside MyPage..Option is refused with a warning.
    void Request(PageType target);
    // From the profile back to the character select.
    void OnClickProfileClose();
    void RequestFooterOut();
    void RequestFooterIn();
    // Plays the current page's voice for the story's character.
    void PlayChangeVoice();
    // The hub's current speech id (1..3 by time of day, 4 for the idle line).
    int GetSpeachId() const;

    PageType dispPage() const { return m_dispPage.value(); }
    PageType currentPage() const { return m_currentPage; }
    rx::Observable<PageType> OnChangeDispPageAsObservable() { return m_dispPage.AsObservable(); }
    // True while a fade, slide or footer move runs.
    bool isAnimating() const { return m_running > 0; }

    // The lower-level steps of a transition.
    void RequestChangeHeader(PageType page);
    void RequestFadeOut(PageType page);
    void RequestFadeIn(PageType page);
    void RequestProfileIn(PageType page);
    void RequestProfileOut(PageType page);
    void RequestMoveOutToRight(PageType page);
    void RequestMoveOutToLeft(PageType page);
    void RequestMoveInFromLeft(PageType page);
    void RequestMoveInFromRight(PageType page);
    void RequestFadeInFromProfile(PageType page);
    void SetFooterPositionY(float y);
    void SetFooterInteractable(bool interactable);

    // Configured fields (borrowed, in this scene). Pages and toggles are indexed by PageType;
    // a toggle entry may be empty.
    OutGameController* m_outGameController = nullptr;
    BGView* m_bgView = nullptr;
    float m_profileInBgDelayTime = 1.0f;
    float m_profileInBgFadeTime = 0.5f;
    OutGameUITransitionSetting m_setting;
    std::array<OutGameUIPage*, 7> m_pageRoot{};
    std::array<FooterToggleView*, 7> m_footerRoot{};
    // The footer's own object and group; when unset, this object and its group.
    engine::GameObject* m_footer = nullptr;
    engine::ui::CanvasGroup* m_canvasGroup = nullptr;
    float m_pageMoveDistance = 1920.0f;
    float m_footerMoveDistance = 0.0f;

    void Start() override;
    std::string typeName() const override { return "OutGameUITransitionController"; }

private:
    // Counts a running animation and holds one touch block for as long as it lives, also
    // when the routine is destroyed half-way (the scene unloads).
    class Busy {
    public:
        explicit Busy(OutGameUITransitionController& owner);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        OutGameUITransitionController& m_owner;
    };

    OutGameUIPage* Page(PageType page) const;
    void Launch(engine::Routine routine) { StartRoutine(std::move(routine)); }
    engine::Routine CoChangeHeader(PageType page);
    engine::Routine CoFadeOut(PageType page);
    engine::Routine CoFadeIn(PageType page);
    engine::Routine CoProfileOut(PageType page);
    engine::Routine CoProfileInBg();
    engine::Routine CoBgSecondOut();
    engine::Routine CoFadeInFromProfile(PageType page);
    engine::Routine CoMoveFooter(float init, float target);
    engine::Routine CoMovePage(PageType page, float init, float target, bool slideIn);
    // Frames until the fade has ended.
    static engine::Routine CoWaitFade();
    void SyncToggle(PageType page);

    rx::ReactiveProperty<PageType> m_dispPage{PageType::MyPage};
    PageType m_currentPage = PageType::None;
    int m_running = 0;
};

}  // namespace game
