/*
 * Recomputes the dimming of character objects for the page's speaker; other layers are left as
 * they are.
 */
#include "novel/DimmingController.h"

namespace novel {

void DimmingController::Apply(GraphicManager& graphics,
                              const std::optional<Speaker>& speaker) const {
    for (const auto& object : graphics.objects()) {
        if (object->layer != GraphicObject::Layer::Character) continue;
        object->isDimmed = !IsLit(object.get(), speaker);
    }
}

bool DimmingController::IsLit(const GraphicObject* object,
                              const std::optional<Speaker>& speaker) const {
    if (m_hook) {
        // The hook is asked before the enabled check, so it can dim a character even while dimming
        // is switched off.
        if (auto decided = m_hook(object)) return *decided;
    }
    if (!m_isEnabled || !speaker || speaker->characterName.empty()) return true;
    return object && object->name == speaker->characterName;
}

}  // namespace novel
