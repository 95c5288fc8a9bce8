#pragma once

#include <filesystem>
#include <memory>

#include "base/Result.h"

namespace novel {
class Script;
}

namespace novel::ui {

// Every sheet (*.tsv) under the folder, parsed into one script: how a scenario folder is read
// for a play of it (pictures and sounds then come from its "assets" folder). Sheet problems are
// logged with file and line and what could be read is kept. Fails when the folder is missing,
// cannot be read or holds no sheet.
base::Result<std::shared_ptr<const Script>> LoadScenarioFolder(const std::filesystem::path& folder);

}  // namespace novel::ui
