#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"
#include "rx/Observable.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class OutGameUITransitionController;

// The header above the pages: the my page's own header on the my page, elsewhere a banner with
// the page's picture and title.
class HeaderView : public engine::Component {
public:
    // Configured fields (borrowed, in this scene); pictures and titles indexed by page.
    OutGameUITransitionController* m_controller = nullptr;
    engine::GameObject* m_myPageHeader = nullptr;
    engine::GameObject* m_otherPageHeader = nullptr;
    engine::ui::Image* m_otherPageImage = nullptr;
    engine::ui::Text* m_otherPageTitle = nullptr;
    std::array<engine::ui::Sprite, 7> m_sprites;
    // Designed titles, and the keys of their Japanese texts that replace them.
    std::array<std::string, 7> m_titles;
    std::array<std::string, 7> m_titleKeys;

    void Start() override;
    std::string typeName() const override { return "HeaderView"; }

private:
    void Show(int page);

    rx::Subscription m_subscription;
};

}  // namespace game
