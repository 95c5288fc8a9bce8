#pragma once

#include <span>

#include "wire/DbCore.h"

namespace game {

// Puts the server's copy of the save data into the local records at boot, record by record in
// the order received: a second key that names a category the boot restores (Name, Story,
// Time, Item, Unlock) replaces that record and saves it; another category is logged
// ("Serverunmanaged data = …") and ignored; any other key is logged ("Unknown SaveData Type =
// …") and offered to the interval timer afterwards, which takes the chapter's start date.
// Categories the server does not send keep their local contents. A value that does not parse
// as its record changes nothing (the store logs why).
void ApplyServerSaveData(std::span<const wire::DbCore> cores);

}  // namespace game
