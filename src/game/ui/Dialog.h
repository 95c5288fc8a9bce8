#pragma once

#include <string>

#include "game/ui/DialogManager.h"

namespace game {

enum class DialogType { Ok = 0, OkCancel = 1, NameChange = 2, UseOk = 3, UseTimeOk = 4, Num };

// Hands out the common dialogs of the landscape screens (see DialogManager).
class Dialog : public DialogManager<Dialog, DialogType> {
public:
    std::string typeName() const override { return "Dialog"; }
};

}  // namespace game
