#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Clips drawing and hits below its object to the object's rectangle (its bounding box when
// rotated). ScrollRect viewports carry one.
class RectMask final : public Component {
public:
    std::string typeName() const override { return "RectMask"; }
};

}  // namespace engine::ui
