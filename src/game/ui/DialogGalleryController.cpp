/*
 * Opens a dialog by the name of its kind and fills it with texts looked up in the text table. Show
 * walks a chain of names: some kinds come from the Dialog singleton, one from DialogPortrait, and
 * the scene-local ones go through Local, which finds or builds them under m_dialogCanvas. The
 * layout those are built from is loaded on first use and then kept. An opener may give null, so
 * texts are set only after a check, and a name that matches no branch does nothing.
 */
#include "game/ui/DialogGalleryController.h"

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/system/Indicator.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogChangeName.h"
#include "game/ui/DialogDataTransfer.h"
#include "game/ui/DialogInputName.h"
#include "game/ui/DialogOkCancel.h"
#include "game/ui/DialogPortrait.h"
#include "game/ui/DialogTemplates.h"
#include "game/ui/DialogTermOfService.h"
#include "game/ui/DialogUseOk.h"
#include "game/ui/DialogUseTimeOk.h"
#include "game/ui/DialogWebView.h"
#include "game/ui/SystemOverlays.h"
#include "game/ui/WebViewManager.h"

namespace game {
namespace {

// Without a text table the result is an empty string, so a dialog still opens, only with blank
// texts.
std::string Ja(const char* key) {
    External::TextTableManager* texts = External::TextTableManager::instance();
    return texts ? texts->GetTextOrEmpty(key) : std::string();
}

}  // namespace

void DialogGalleryController::Start() {
    // The fade-in is requested from the callback, so it happens when CheckSystemScene calls back
    // and not as a plain step of Start.
    CheckSystemScene(SceneId::Boot, [this] { RequestSceneChangeFadeIn(); });
}

// Gives the open dialog of a scene-local kind, or null when no canvas is set, the build fails, or
// the object found under that name has no DialogBase.
DialogBase* DialogGalleryController::Local(const std::string& kind) {
    if (!m_dialogCanvas) return nullptr;
    // The layout is loaded once per controller. When the load fails, the error is logged and the
    // fallback is stored in its place, so later dialogs use the fallback without trying the file
    // again.
    if (!m_layout) {
        auto layout = DialogLayout::Load(DialogLayoutFile);
        if (!layout) base::Log::Error("DialogGallery : " + layout.error().message);
        m_layout = std::make_shared<const DialogLayout>(layout ? std::move(*layout)
                                                               : DialogLayout::Fallback());
    }
    const std::string name = DialogTemplates::ObjectName(kind);
    // An object left from an earlier call is reused, so asking twice for the same kind doesn't put
    // a second copy under the canvas.
    engine::GameObject* existing = m_dialogCanvas->Find(name);
    DialogBase* dialog = existing ? existing->GetComponent<DialogBase>()
                                  : DialogTemplates::Build(*m_layout, kind, *m_dialogCanvas);
    if (!dialog) return nullptr;
    // Runs on each call, for a found dialog as well as a new one, and before Open.
    dialog->Initialize();
    dialog->Open(nullptr);
    return dialog;
}

void DialogGalleryController::Show(const std::string& kind) {
    Dialog* dialogs = Dialog::instance();
    // This guards the whole chain: without the Dialog singleton, the scene-local, portrait and
    // indicator kinds don't open either.
    if (!dialogs) return;
    if (kind == "Ok") {
        DialogBase* dialog = dialogs->OpenDialog(Dialog::Type::Ok);
        if (dialog) {
            dialog->SetText(
                {Ja("Network-CommonErrorDialogTitle"), Ja("Network-CommonErrorDialogMessage")});
        }
    } else if (kind == "OkCancel") {
        DialogBase* dialog = dialogs->OpenDialog(Dialog::Type::OkCancel);
        if (dialog) {
            dialog->SetText({Ja("Common-CacheClearDialogTitle"), Ja("Common-CacheClearDialogText"),
                             Ja("Common-CacheClearDialogWarning")});
        }
    } else if (kind == "NameChange") {
        // A dynamic_cast of null gives null, so the one check below covers both a dialog that
        // didn't open and one of another class.
        auto* dialog =
            dynamic_cast<DialogChangeName*>(dialogs->OpenDialog(Dialog::Type::NameChange));
        if (dialog) {
            // The options' change of the heroine's name, as its gallery button says.
            dialog->SetText({Ja("Common-OptionSettingHeroineNameTitle"),
                             Ja("Common-OptionSettingHeroineNameCaption"),
                             Ja("Common-OptionSettingHeroineNameDescription")});
            dialog->SetNameText("ユキ");
        }
    } else if (kind == "UseOk") {
        auto* dialog = dynamic_cast<DialogUseOk*>(dialogs->OpenDialog(Dialog::Type::UseOk));
        if (dialog) {
            dialog->SetText(
                {Ja("Common-ItemUseSuccessDialogTitle"), Ja("Common-ItemUseSuccessDialogMessage")});
            dialog->SetHaveText(Ja("Common-ItemUseHave"));
            // Sample counts for an item that has just been used: 3 before, 2 after.
            dialog->SetBeforeNum(3);
            dialog->SetAfterNum(2);
        }
    } else if (kind == "UseTimeOk") {
        auto* dialog = dynamic_cast<DialogUseTimeOk*>(dialogs->OpenDialog(Dialog::Type::UseTimeOk));
        if (dialog) {
            dialog->SetText(
                {Ja("Common-ItemUseSuccessDialogTitle"), Ja("Common-ItemUseSuccessDialogMessage")});
            dialog->SetTimeTextValues(Ja("Common-ItemUseTime"), 3'723'000, 0);
            dialog->SetItemTextValues(Ja("Common-ItemUseHave"), 3, 2);
        }
    } else if (kind == "InputName") {
        if (DialogBase* dialog = Local(kind)) dialog->SetText({Ja("Common-RegistNameDialogTitle")});
    } else if (kind == "TermOfService") {
        if (auto* dialog = dynamic_cast<DialogTermOfService*>(Local(kind))) {
            dialog->SetText(
                {Ja("Common-TermOfServiceDialogTitle"), Ja("Common-TermOfServiceDialogText")});
            dialog->SetButtonReadTitle(Ja("Common-TermOfServiceDialogButton"));
        }
    } else if (kind == "WebView") {
        // The support page in the system scene's frame, as the options open it.
        if (WebViewManager::exists()) {
            // With a WebViewManager the whole opening is left to it. Without one, the branch below
            // opens the local frame and sets just its title.
            WebViewManager::instance()->OpenSupportPage();
        } else if (DialogBase* dialog = Local(kind)) {
            dialog->SetText({Ja(WebViewManager::SupportTitleKey)});
        }
    } else if (kind == "DataTransfer") {
        if (DialogBase* dialog = Local(kind)) {
            dialog->SetText({Ja("Common-DataTransferDialogTitle"),
                             Ja("Common-DataTransferDialogText"),
                             Ja("Common-DataTransferDialogWarning")});
        }
    } else if (kind == "PortraitOkCancel") {
        DialogPortrait* portrait = DialogPortrait::instance();
        // A missing portrait manager and a failed open both end as null here, so a single check is
        // enough. The message is a format string, filled with the sample values 120 and 20.
        DialogBase* dialog =
            portrait ? portrait->OpenDialog(DialogPortrait::Type::OkCancel) : nullptr;
        if (dialog) {
            // The question before a purchase: nothing is received until OK.
            dialog->SetText(
                {Ja("Common-ShopBuyDialogTitle"),
                 External::StringFormat::Format(Ja("Common-ShopBuyDialogMessage"), 120, 20)});
        }
    } else if (kind == "Indicator") {
        if (Indicator* indicator = Indicator::instance()) indicator->Disp();
    } else if (kind == "IndicatorHide") {
        // No button in the gallery's table carries this kind, so the branch is reached by calling
        // Show directly.
        if (Indicator* indicator = Indicator::instance()) indicator->Hide();
    }
}

}  // namespace game
