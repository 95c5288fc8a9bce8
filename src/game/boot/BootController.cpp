#include "game/boot/BootController.h"

#include "base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/External/TextTableManager.h"
#include "game/define/AppDefine.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOk.h"

namespace game {
namespace {

// The text under `key`, or the built-in one while the text tables lack it.
std::string TextOr(const char* key, const char* fallback) {
    if (!External::TextTableManager::exists()) return fallback;
    return External::TextTableManager::instance()->GetText(key).value_or(fallback);
}

}  // namespace

void BootController::Start() {
    if (m_buttonStart) {
        m_startSubscription = m_buttonStart->onClick.Subscribe([this] { OnClickStart(); });
    }
    CheckSystemScene(SceneId::Boot, [this] { OnSystemReady(); });
}

void BootController::OnSystemReady() {
    if (m_versionText) m_versionText->SetText(AppDefine::AppVersion);
    m_ready = true;
    RequestSceneChangeFadeIn();
}

void BootController::OnClickStart() {
    ++m_startClicks;
    base::Log::Info("BootController.OnClickStart");
    // FIXME: the boot sequence starts here; until then the start button greets the player.
    Dialog* dialogs = Dialog::instance();
    auto* dialog =
        dialogs ? dynamic_cast<DialogOk*>(dialogs->OpenDialog(Dialog::Type::Ok)) : nullptr;
    if (!dialog) return;
    dialog->SetText({TextOr(StartDialogTitleKey, "ようこそ"),
                     TextOr(StartDialogMessageKey,
                            "扉の向こうで、三人があなたを待っています。\n"
                            "物語の準備が整うまで、もう少しだけお待ちください。")});
}

}  // namespace game
