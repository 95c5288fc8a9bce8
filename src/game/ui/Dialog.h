#pragma once

#include <array>
#include <functional>
#include <span>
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

// Hands out the common dialogs of the landscape screens. Each kind is made from its template
// on first use, as a child of this object, and kept for the run.
class Dialog : public External::SingletonComponent<Dialog> {
public:
    enum class Type { Ok = 0, OkCancel = 1, NameChange = 2, UseOk = 3, UseTimeOk = 4, Num };

    // The dialog of that kind, initialised and opening; set its texts and actions in the same
    // frame. Null, with an error in the log, when the kind has no template.
    DialogBase* OpenDialog(Type type);
    // The dialog of that kind without opening it, made if needed.
    DialogBase* GetDialogData(Type type);
    // The same as the concrete kind T; null when it is not a T.
    template <class T>
    T* GetDialog(Type type) {
        return dynamic_cast<T*>(GetDialogData(type));
    }

    // Configured templates, indexed by Type.
    std::vector<DialogTemplate> m_templates;

    std::string typeName() const override { return "Dialog"; }

private:
    std::array<DialogBase*, static_cast<size_t>(Type::Num)> m_cache{};
};

namespace dialog_detail {
// Shared by both managers: the cached dialog of slot `index`, made from its template when
// missing; an index past the cache makes a new, uncached dialog each time.
DialogBase* GetOrCreate(engine::Component& owner, const std::vector<DialogTemplate>& templates,
                        std::span<DialogBase*> cache, size_t index, const char* managerName);
// Initialize, then Open with no action; passes null through.
DialogBase* OpenFrom(DialogBase* dialog);
}  // namespace dialog_detail

}  // namespace game
