/*
 * Switches the background layers as the controller's page changes and loads the my page's picture
 * for the current hour. Showing the my page compares the hour's zone with the last one requested
 * and starts a load only when they differ. If the content isn't ready, the request stays pending
 * and Update repeats it.
 */
#include "game/hub/BGView.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/bundles/ResourceLoader.h"
#include "game/hub/HubContent.h"
#include "game/hub/OutGameUITransitionController.h"

namespace game {

const char* BGView::TimeZoneName(TimeZone zone) {
    switch (zone) {
        case TimeZone::Noon: return "Noon";
        case TimeZone::Evening: return "Evening";
        case TimeZone::Night: return "Night";
        default: return "None";
    }
}

std::string BGView::PictureKey(TimeZone zone) {
    return std::string("MyPageBg-") + TimeZoneName(zone);
}

void BGView::Start() {
    if (m_object[0]) m_bgMyPage = m_object[0]->GetComponent<engine::ui::Image>();
    if (m_object[2]) m_bgOtherSecond = m_object[2]->GetComponent<engine::ui::Image>();
    // Nothing is shown here until the first picture arrives.
    if (m_bgMyPage) m_bgMyPage->SetSprite({});
    if (!m_controller) return;
    using PageType = OutGameUITransitionController::PageType;
    m_subscription = m_controller->OnChangeDispPageAsObservable().Subscribe([this](PageType page) {
        if (page == PageType::MyPage) {
            SetType(Type::MyPage);
        } else if (page == PageType::Profile) {
            SetType(Type::OtherSecond);
        } else {
            SetType(Type::OtherFirst);
        }
    });
}

void BGView::SetType(Type type) {
    if (m_object[0]) m_object[0]->SetActive(type == Type::MyPage);
    // The backdrop stays on under the second layer: OtherFirst gives off, on, off for the three
    // objects, and OtherSecond gives off, on, on.
    if (m_object[1]) m_object[1]->SetActive(type != Type::MyPage);
    if (m_object[2]) m_object[2]->SetActive(type == Type::OtherSecond);
    if (type == Type::MyPage) UpdateMyPagePicture();
}

void BGView::Update() {
    if (m_pending && HubContent::isReady()) UpdateMyPagePicture();
}

void BGView::UpdateMyPagePicture() {
    m_pending = !HubContent::isReady();
    if (m_pending) return;
    // The cast relies on ZoneAt numbering its zones as TimeZone does, with Noon as 0.
    const auto now = static_cast<TimeZone>(m_timeZone.ZoneAt(HubTimeZone::LocalHourNow()));
    if (now == m_myPageBgTimeZone) return;
    // Recorded before the load ends, so returning to the page in the same zone doesn't request the
    // picture twice.
    m_myPageBgTimeZone = now;
    const std::string key = PictureKey(now);
    const std::uint64_t generation = ++m_generation;
    std::function<void(engine::ui::Sprite)> onLoaded = [this, key,
                                                        generation](engine::ui::Sprite sprite) {
        // A later zone's picture was asked for meanwhile: this one is stale.
        if (generation != m_generation || !m_bgMyPage) return;
        engine::ui::Sprite previous = m_bgMyPage->sprite();
        // The old picture is released only once its successor is here, so the page keeps a picture
        // during the load.
        ResourceLoader::UnloadAsset(previous);
        m_bgMyPage->SetSprite(std::move(sprite));
        m_shownKey = key;
    };
    StartRoutine(
        ResourceLoader::LoadAssetAsync<engine::ui::Sprite>(key, std::move(onLoaded), {}, true));
}

void BGView::SetAlphaBGOtherSecond(float alpha) {
    if (!m_bgOtherSecond) return;
    engine::Color color = m_bgOtherSecond->color();
    color.a = alpha;
    m_bgOtherSecond->SetColor(color);
}

float BGView::alphaBGOtherSecond() const {
    // Without the layer it reads as fully opaque.
    return m_bgOtherSecond ? m_bgOtherSecond->color().a : 1.0f;
}

}  // namespace game
