#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

// A hub label whose text is the Japanese text table's entry for its key, as the code's own
// texts are. The label shows its designed text until the text tables are there (the scene can
// be built before the system scene) and keeps it when the key is missing.
class HubLabel : public engine::Component {
public:
    std::string m_key;
    // Borrowed; the text on this object when unset.
    engine::ui::Text* m_text = nullptr;

    void Update() override;
    std::string typeName() const override { return "HubLabel"; }
};

}  // namespace game
