/*
 * Looks up portrait dialogs through the shared helpers and opens them, passing null through when
 * none could be made.
 */
#include "game/ui/DialogPortrait.h"

namespace game {

DialogBase* DialogPortrait::GetDialogData(Type type) {
    return dialog_detail::GetOrCreate(*this, m_templates, m_cache, static_cast<size_t>(type),
                                      "DialogPortrait");
}

DialogBase* DialogPortrait::OpenDialog(Type type) {
    return dialog_detail::OpenFrom(GetDialogData(type));
}

}  // namespace game
