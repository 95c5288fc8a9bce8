#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// Tells the player once, at start, that save files could not be read and were set aside, naming
// where, so that starting afresh does not come as a silent loss. Sits on the System scene's
// dialog object.
class DamagedSaveNotice final : public engine::Component {
public:
    void Start() override;
    std::string typeName() const override { return "DamagedSaveNotice"; }
};

}  // namespace game
