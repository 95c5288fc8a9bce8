#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/External/SingletonComponent.h"
#include "game/ui/DialogBase.h"

namespace engine {
class GameObject;
}

namespace game {

// Makes one dialog from its template under `parent` and answers its dialog component (null
// when the template could not make one).
using DialogTemplate = std::function<DialogBase*(engine::GameObject& parent)>;

namespace dialog_detail {
// The cached dialog of slot `index`, made from its template when missing; an index past the
// cache makes a new, uncached dialog each time.
DialogBase* GetOrCreate(engine::Component& owner, const std::vector<DialogTemplate>& templates,
                        std::span<DialogBase*> cache, size_t index, const std::string& managerName);
// Initialize, then Open with no action; passes null through.
DialogBase* OpenFrom(DialogBase* dialog);
}  // namespace dialog_detail

// Hands out the dialogs of one screen orientation, one per kind of `TypeEnum` (which ends with
// Num). Each kind is made from its template on first use, as a child of this object, and kept
// for the run. `Derived` is the singleton's own class (Dialog, DialogPortrait).
template <typename Derived, typename TypeEnum>
class DialogManager : public External::SingletonComponent<Derived> {
public:
    using Type = TypeEnum;

    // The dialog of that kind, initialised and opening; set its texts and actions in the same
    // frame. Null, with an error in the log, when the kind has no template.
    DialogBase* OpenDialog(Type type) { return dialog_detail::OpenFrom(GetDialogData(type)); }
    // The dialog of that kind without opening it, made if needed.
    DialogBase* GetDialogData(Type type) {
        return dialog_detail::GetOrCreate(*this, m_templates, m_cache, static_cast<size_t>(type),
                                          this->typeName());
    }
    // The same as the concrete kind T; null when it is not a T.
    template <class T>
    T* GetDialog(Type type) {
        return dynamic_cast<T*>(GetDialogData(type));
    }

    // Configured templates, indexed by Type.
    std::vector<DialogTemplate> m_templates;

private:
    std::array<DialogBase*, static_cast<size_t>(Type::Num)> m_cache{};
};

}  // namespace game
