#pragma once

#include "engine/core/Component.h"

namespace game {

// Cancels its parent's turn, so a round mark on a turning ring keeps its place on the ring but
// stays upright. An upright mark is drawn axis-aligned, with crisp round corners.
class KeepUpright : public engine::Component {
public:
    void LateUpdate() override;
    std::string typeName() const override { return "KeepUpright"; }
};

}  // namespace game
