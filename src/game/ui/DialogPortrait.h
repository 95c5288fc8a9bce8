#pragma once

#include <string>

#include "game/ui/DialogManager.h"

namespace game {

enum class DialogPortraitType { Ok = 0, OkCancel = 1, Num };

// The same for the portrait photo screen, with its own templates.
class DialogPortrait : public DialogManager<DialogPortrait, DialogPortraitType> {
public:
    std::string typeName() const override { return "DialogPortrait"; }
};

}  // namespace game
