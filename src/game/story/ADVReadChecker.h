#pragma once

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}
namespace novel {
class Engine;
}

namespace game {

// A diagnostic line for writers: the page's scenario label, its page number and whether it was
// read before ("Diruvo001 3 True"); empty without an engine.
class ADVReadChecker : public engine::Component {
public:
    engine::ui::Text* m_text = nullptr;
    novel::Engine* m_advEngine = nullptr;

    void Update() override;
    std::string typeName() const override { return "ADVReadChecker"; }
};

}  // namespace game
