#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "novel/AssetFileManager.h"
#include "novel/Diagnostic.h"

namespace novel {

// One sheet's name (as messages show it) and contents.
struct SheetText {
    std::string name;
    std::string text;
};

// What writers run before committing: every sheet loaded together and every row made into its
// command, reporting with file and line unknown commands, duplicate labels, jumps to missing
// labels, undeclared parameters, malformed or mistyped expressions and missing assets.
class ScenarioChecker {
public:
    // Commands the game adds (its own hook makes them); they count as known.
    void AllowCommand(std::string id) { m_allowed.insert(std::move(id)); }
    // Assets are looked up here; without a manager, assets are not checked.
    void SetAssets(const AssetFileManager* assets) { m_assets = assets; }

    Diagnostics Check(const std::vector<SheetText>& sheets) const;

    // Every "*.tsv" file under the folders (recursively), in path order, named relative to
    // the folder's parent so messages stay short and stable.
    static base::Result<std::vector<SheetText>> ReadFolders(
        const std::vector<std::filesystem::path>& folders);

private:
    std::set<std::string> m_allowed;
    const AssetFileManager* m_assets = nullptr;
};

// " (did you mean 'X'?)" for the candidate closest to `name` within two edits (shown with
// `prefix` before it), or nothing when none is that close.
std::string DidYouMean(std::string_view name, const std::vector<std::string>& candidates,
                       std::string_view prefix = "");

class Script;

// Fails with NotFound when the script has no label `label`, naming the nearest one and listing
// the first labels it has, for a play asked to start there.
base::Status CheckLabel(const Script& script, const std::string& label);

}  // namespace novel
