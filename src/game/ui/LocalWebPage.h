#pragma once

#include <string>

#include "base/Result.h"

namespace game {

// The game's own pages ship in the read-only data folder and are shown from a folder of their
// own in the writable data folder ("WebPages"), never beside the save files: a page is copied
// there under its base name only, so no name can reach another folder.
class LocalWebPage {
public:
    static constexpr const char* FolderName = "WebPages";

    // The folder the pages are shown from: the writable data folder's "WebPages".
    static std::string Folder();
    // Copies the page `name` (relative to the read-only data folder, such as
    // "web/Support.html") to Folder() + "/" + its base name, replacing an older copy whole
    // (written beside it, then renamed), and answers the copy's absolute path. Fails on an
    // absolute name, a name with "..", one without a base name, or a page that can't be read
    // or written.
    static base::Result<std::string> Copy(const std::string& name);
};

}  // namespace game
