#pragma once

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

class CharacterTextController;

// The speech bubble: shown only while it may show and has a line to say.
class CharacterTextView : public engine::Component {
public:
    // Configured fields (borrowed, in this scene): the bubble's object (its picture and tail)
    // and the label inside it.
    CharacterTextController* m_controller = nullptr;
    engine::GameObject* m_image = nullptr;
    engine::ui::Text* m_text = nullptr;

    // True while the bubble is on screen.
    bool isShown() const;

    void Start() override;
    std::string typeName() const override { return "CharacterTextView"; }

private:
    void Refresh();

    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
