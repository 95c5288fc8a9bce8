#pragma once

#include <array>
#include <vector>

#include "game/ui/Dialog.h"

namespace game {

// The same for the portrait photo screen, with its own templates.
class DialogPortrait : public External::SingletonComponent<DialogPortrait> {
public:
    enum class Type { Ok = 0, OkCancel = 1, Num };

    DialogBase* OpenDialog(Type type);
    DialogBase* GetDialogData(Type type);
    template <class T>
    T* GetDialog(Type type) {
        return dynamic_cast<T*>(GetDialogData(type));
    }

    std::vector<DialogTemplate> m_templates;

    std::string typeName() const override { return "DialogPortrait"; }

private:
    std::array<DialogBase*, static_cast<size_t>(Type::Num)> m_cache{};
};

}  // namespace game
