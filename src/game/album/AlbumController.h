#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/define/AppDefine.h"
#include "game/hub/OutGameUITransitionController.h"
#include "game/tables/StillData.h"
#include "rx/Subject.h"

namespace game {

// The album page's state: whether it is shown, the selected tab and the still shown at full
// size. Its views follow the three properties; nothing of it is saved.
class AlbumController : public engine::Component {
public:
    // Note the order differs from CharaId's.
    enum class TabType { Common = 0, Rudizu = 1, Diruvo = 2, Zaz = 3, Num };
    using PageType = OutGameUITransitionController::PageType;

    // The character id of the still table for the tab (None for Common).
    static AppDefine::CharaId CharaIdOf(TabType tab);
    // The tab's unlocked-still bits of the save data; 0 without save data.
    static std::int32_t UnlockMaskOf(TabType tab);
    // Bit (stillId mod 32) of the tab's mask.
    static bool IsUnlocked(TabType tab, int stillId);
    // The still record of the tab's character with that still id; null when there is none.
    static const StillData::Data* StillOf(TabType tab, int stillId);

    // Configured field (borrowed, in this scene).
    OutGameUITransitionController* m_controller = nullptr;

    bool disp() const { return m_disp.value(); }
    TabType tab() const { return m_tab.value(); }
    // The asset key of the still shown at full size; empty when none.
    const std::string& still() const { return m_still.value(); }
    void SetStill(std::string key) { m_still.SetValue(std::move(key)); }

    void SetDisp(PageType page);
    // Plays the click sound when `playSe`; a tab turned on that is not the current one becomes
    // the current one.
    void OnClickTab(TabType tab, bool isOn, bool playSe);
    void FooterOut();
    void FooterIn();

    // Each delivers the current value at once, then every change.
    rx::Observable<bool> OnChangeDispAsObservable() { return m_disp.AsObservable(); }
    rx::Observable<TabType> OnChangeTabAsObservable() { return m_tab.AsObservable(); }
    rx::Observable<std::string> OnChangeStillAsObservable() { return m_still.AsObservable(); }
    // What the slots and captions follow: `refresh` gets the tab each time the album becomes
    // shown (also at once when it is shown now) and on every later tab change.
    void SubscribeShowAndTab(rx::SubscriptionBag& bag, std::function<void(TabType)> refresh);

    void Start() override;
    void OnDestroy() override;
    std::string typeName() const override { return "AlbumController"; }

private:
    rx::ReactiveProperty<bool> m_disp{false};
    rx::ReactiveProperty<TabType> m_tab{TabType::Common};
    rx::ReactiveProperty<std::string> m_still;
    engine::Subscription m_pageSubscription;
};

}  // namespace game
