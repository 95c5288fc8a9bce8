#pragma once

#include <string>

#include "engine/core/Component.h"
#include "rx/Observable.h"

namespace engine::ui {
class Text;
}

namespace game {

class OptionController;

// The transfer section of the option page: the simple id and the transfer code, with their
// captions.
class OptionTransferView : public engine::Component {
public:
    // Settings of the scene; borrowed from it.
    OptionController* m_controller = nullptr;
    engine::ui::Text* m_userIdCaption = nullptr;
    engine::ui::Text* m_codeCaption = nullptr;
    engine::ui::Text* m_userId = nullptr;
    engine::ui::Text* m_code = nullptr;

    void SetUserId(const std::string& text);
    void SetCode(const std::string& text);

    void Start() override;
    void OnEnable() override;

private:
    rx::SubscriptionBag m_subscriptions;
};

}  // namespace game
