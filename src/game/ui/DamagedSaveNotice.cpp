/*
 * Takes the list of set-aside save files from the user data manager and shows it in an OK dialog,
 * doing nothing when there is no manager, no such file or no dialog to open.
 */
#include "game/ui/DamagedSaveNotice.h"

#include <filesystem>

#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/save/UserDataManager.h"
#include "game/ui/Dialog.h"

namespace game {

void DamagedSaveNotice::Start() {
    if (!UserDataManager::exists()) return;
    const std::vector<std::string> files = UserDataManager::instance()->TakeSetAsideFiles();
    if (files.empty()) return;
    // The folder on a line of its own, then the file names, so that long paths break less.
    std::string list = std::filesystem::path(files.front()).parent_path().string() + "/";
    // The folder comes from the first path alone, so the files are expected to share it: /s/a and
    // /s/b show as "/s/", "a" and "b" on three lines.
    for (const std::string& file : files) {
        list += "\n" + std::filesystem::path(file).filename().string();
    }
    Dialog* dialogs = Dialog::instance();
    DialogBase* dialog = dialogs ? dialogs->OpenDialog(Dialog::Type::Ok) : nullptr;
    if (!dialog) return;
    using External::TextTableManager;
    dialog->SetText({TextTableManager::TextOf("Common-DamagedSaveDialogTitle"),
                     External::StringFormat::Format(
                         TextTableManager::TextOf("Common-DamagedSaveDialogMessage"), list)});
    dialog->SetClickAction({nullptr});
}

}  // namespace game
