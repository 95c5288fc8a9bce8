/*
 * Finds or makes a dialog in a manager's cache and opens it, working on plain indexes so that
 * managers of different enums can share the code.
 */
#include "game/ui/DialogManager.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"

namespace game::dialog_detail {

DialogBase* GetOrCreate(engine::Component& owner, const std::vector<DialogTemplate>& templates,
                        std::span<DialogBase*> cache, size_t index,
                        const std::string& managerName) {
    // A dialog that reports itself destroyed counts as missing and is made again.
    if (index < cache.size() && cache[index] && !cache[index]->isDestroyed()) return cache[index];
    if (index >= templates.size() || !templates[index]) {
        base::Log::Error(managerName + " : no template for type " + std::to_string(index));
        return nullptr;
    }
    DialogBase* dialog = templates[index](owner.gameObject());
    if (!dialog) {
        base::Log::Error(managerName + " : the template of type " + std::to_string(index) +
                         " made no dialog");
        return nullptr;
    }
    // Only a made dialog is stored, so after a failure the next call tries the template again.
    if (index < cache.size()) cache[index] = dialog;
    return dialog;
}

DialogBase* OpenFrom(DialogBase* dialog) {
    if (!dialog) return nullptr;
    dialog->Initialize();
    dialog->Open(nullptr);
    return dialog;
}

}  // namespace game::dialog_detail
