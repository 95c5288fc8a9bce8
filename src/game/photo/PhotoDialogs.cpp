/*
 * Opens notices and questions through the portrait or the landscape dialog manager and fills them
 * with texts looked up by key. When no fitting dialog comes back, a warning naming the title key
 * is logged and `ok` is dropped without being run, so a caller can't count on it.
 */
#include "game/photo/PhotoDialogs.h"

#include <string>

#include "base/Log.h"
#include "game/External/TextTableManager.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogPortrait.h"

namespace game {
namespace {

// Without the text table the result is empty, and the dialog still opens.
std::string Text(const char* key) {
    if (!External::TextTableManager::exists()) return {};
    return External::TextTableManager::instance()->GetTextOrEmpty(key);
}

// A template because the two managers are separate classes, each with its own Type.
template <typename Manager>
void Ok(Manager* dialogs, typename Manager::Type type, const char* titleKey, const char* messageKey,
        std::function<void()> ok) {
    // The cast also gives null when the manager opens a dialog of another class, so both failures
    // end in the warning below.
    auto* dialog = dialogs ? dynamic_cast<DialogOk*>(dialogs->OpenDialog(type)) : nullptr;
    if (!dialog) {
        base::Log::Warning(std::string("PhotoShoot : no dialog for ") + titleKey);
        return;
    }
    dialog->SetText({Text(titleKey), Text(messageKey)});
    dialog->SetAction(std::move(ok));
}

}  // namespace

void PhotoDialogs::OpenOk(const char* titleKey, const char* messageKey, std::function<void()> ok) {
    Ok(DialogPortrait::instance(), DialogPortrait::Type::Ok, titleKey, messageKey, std::move(ok));
}

void PhotoDialogs::OpenLandscapeOk(const char* titleKey, const char* messageKey,
                                   std::function<void()> ok) {
    Ok(Dialog::instance(), Dialog::Type::Ok, titleKey, messageKey, std::move(ok));
}

void PhotoDialogs::AskOkCancel(const char* titleKey, const char* messageKey,
                               std::function<void()> ok) {
    DialogPortrait* dialogs = DialogPortrait::instance();
    auto* dialog =
        dialogs ? dynamic_cast<DialogOkCancel*>(dialogs->OpenDialog(DialogPortrait::Type::OkCancel))
                : nullptr;
    if (!dialog) {
        base::Log::Warning(std::string("PhotoShoot : no dialog for ") + titleKey);
        return;
    }
    dialog->SetText({Text(titleKey), Text(messageKey)});
    // The empty second action is Cancel's.
    dialog->SetAction(std::move(ok), {});
}

}  // namespace game
