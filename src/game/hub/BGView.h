#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "game/hub/HubTimeZone.h"
#include "rx/Observable.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game {

class OutGameUITransitionController;

// The hub's background: on the my page a picture of the time of day, behind the other pages a
// plain backdrop, and behind the profile a second layer that fades in.
class BGView : public engine::Component {
public:
    enum class Type { MyPage = 0, OtherFirst = 1, OtherSecond = 2, Num };
    enum class TimeZone { None = -1, Noon = 0, Evening = 1, Night = 2, Num };

    static const char* TimeZoneName(TimeZone zone);
    // "MyPageBg-Noon", "MyPageBg-Evening", "MyPageBg-Night".
    static std::string PictureKey(TimeZone zone);

    void SetType(Type type);
    // The my page's picture follows the hour; it changes only when the my page is shown again.
    void UpdateMyPagePicture();
    void SetAlphaBGOtherSecond(float alpha);
    float alphaBGOtherSecond() const;
    TimeZone myPageBgTimeZone() const { return m_myPageBgTimeZone; }
    // The key of the picture on the my-page background now; empty while none.
    const std::string& shownKey() const { return m_shownKey; }

    // Configured fields (borrowed, in this scene).
    OutGameUITransitionController* m_controller = nullptr;
    std::array<engine::GameObject*, 3> m_object{};
    HubTimeZone m_timeZone;

    void Start() override;
    void Update() override;
    std::string typeName() const override { return "BGView"; }

private:
    engine::ui::Image* m_bgMyPage = nullptr;
    engine::ui::Image* m_bgOtherSecond = nullptr;
    TimeZone m_myPageBgTimeZone = TimeZone::None;
    std::string m_shownKey;
    std::uint64_t m_generation = 0;
    // The my page's picture is due once the pictures can be loaded.
    bool m_pending = false;
    rx::Subscription m_subscription;
};

}  // namespace game
