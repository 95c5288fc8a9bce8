/*
 * Connects the scenario engine to the game's play screen. An Open call notes how to start, and
 * CoOpen carries that out once the boot data is loaded. From then on Update polls the engine,
 * opens and closes the character choice, and reports the scenario's end to the scene's controller.
 * Button handlers pass the player's wishes to the engine or the menu, and a confirmed pick is
 * stored before the scenario is told.
 */
#include "game/story/NovelMainView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/External/StringFormat.h"
#include "game/External/TextTableManager.h"
#include "game/External/TextTableUtility.h"
#include "game/save/UserDataManager.h"
#include "game/story/AdvCharacterSelectView.h"
#include "game/story/AdvMenuButton.h"
#include "game/story/InGameController.h"
#include "game/story/PrologueController.h"
#include "game/ui/Dialog.h"
#include "game/ui/DialogOkCancel.h"
#include "novel/Engine.h"

namespace game {

namespace {

using Status = novel::UiManager::UiStatus;
using CharaId = AppDefine::CharaId;

std::string Text(const std::string& key) {
    return External::TextTableManager::exists()
               ? External::TextTableManager::instance()->GetTextOrEmpty(key)
               : std::string();
}

UserDataManager* Store() {
    return UserDataManager::exists() ? UserDataManager::instance() : nullptr;
}

}  // namespace

void NovelMainView::OpenStartGame() {
    // Stops Update and LateUpdate from acting on the engine until CoOpen has finished.
    isInit = false;
    loadData.reset();
    bootType = BootType::Start;
    Open();
}

void NovelMainView::OpenStartLabel(const std::string& label) {
    isInit = false;
    loadData.reset();
    // Kept until CoOpen has waited for the boot data; ClearBootData leaves it alone, but it is
    // read only for BootType::StartLabel.
    scenarioLabel = label;
    bootType = BootType::StartLabel;
    Open();
}

void NovelMainView::OpenLoadGame(novel::SaveRecord record) {
    isInit = false;
    // The record is moved in, and CoOpen hands it to the engine once the boot data is loaded.
    loadData = std::move(record);
    bootType = BootType::Load;
    Open();
}

void NovelMainView::ClearBootData() {
    bootType = BootType::Default;
    isInit = false;
    loadData.reset();
}

void NovelMainView::Open() {
    // The boot view switches this object off in its Start, so it is made active before the routine
    // is started on it.
    gameObject().SetActive(true);
    StartRoutine(CoOpen());
}

engine::Routine NovelMainView::CoOpen() {
    if (!engine) co_return;
    // In SavePoint mode the captured picture is kept; in other modes the one from before this
    // opening is dropped.
    if (engine->saveManager().saveMode() != novel::SaveManager::SaveMode::SavePoint) {
        engine->saveManager().ClearCaptureTexture();
    }
    co_await engine::While([this] { return engine->isLoadingBootData(); });
    switch (bootType) {
        case BootType::Default:
            engine->ui().Open();
            break;
        case BootType::Start:
            engine->ui().Open();
            engine->StartGame();
            break;
        case BootType::Load:
            engine->ui().Open();
            if (loadData) engine->OpenSaveGame(*loadData);
            break;
        case BootType::StartLabel:
            engine->ui().Open();
            engine->StartGame(scenarioLabel);
            break;
        default:
            break;
    }
    // Returns the boot type to Default, so that a later plain Open shows the UI without starting a
    // game again. It also clears isInit, so it has to come before the last line here.
    ClearBootData();
    engine->SetSkip(false);
    if (DialogOkCancel* dialog = CheckDialog()) dialog->Initialize();
    // Lets the end of this new play be reported; Update sets the flag again when that end comes.
    m_isEnded = false;
    // Set last, because from here on Update and LateUpdate work with the engine.
    isInit = true;
}

// Leaves the object active and isInit set, so Update keeps running after a close; m_isEnded is
// what keeps it from reporting the same end twice.
void NovelMainView::Close() {
    if (engine) {
        engine->ui().Close();
        engine->SetSkip(false);
    }
}

void NovelMainView::RegistButton(engine::ui::Button* button) {
    // Null is dropped here, so SetInteractable can use the list without checks. The pointers are
    // borrowed and must stay valid as long as this view uses them.
    if (button) m_buttonList.push_back(button);
}

void NovelMainView::RegistToggle(engine::ui::Toggle* toggle) {
    if (toggle) m_toggleList.push_back(toggle);
}

void NovelMainView::SetInteractable(bool isActive) {
    for (engine::ui::Button* button : m_buttonList) button->SetInteractable(isActive);
    for (engine::ui::Toggle* toggle : m_toggleList) toggle->SetInteractable(isActive);
}

// A dialog configured on the view comes first, then the shared one; null when there is neither,
// which callers must handle.
DialogOkCancel* NovelMainView::CheckDialog() const {
    if (m_checkDialog) return m_checkDialog;
    return Dialog::exists() ? Dialog::instance()->GetDialog<DialogOkCancel>(Dialog::Type::OkCancel)
                            : nullptr;
}

void NovelMainView::OpenCharaSelect() {
    if (!m_characterSelect) return;
    // OnEndCharaSelect disables the buttons after a pick, so they are enabled again for each new
    // choice.
    m_characterSelect->SetButtonEnabled(true);
    m_characterSelect->Open([this](CharaId charaId) { OnPicked(charaId); }, false);
}

void NovelMainView::CloseCharaSelect() {
    if (m_characterSelect) m_characterSelect->Close();
}

void NovelMainView::OnPicked(CharaId charaId) {
    // Never a choice of nobody: a close before any pick hands nothing on.
    if (charaId <= CharaId::None || charaId >= CharaId::Num) return;
    DialogOkCancel* dialog = CheckDialog();
    // With no dialog to ask the player, the pick counts as confirmed at once.
    if (!dialog) {
        OnEndCharaSelect(charaId);
        return;
    }
    dialog->Initialize();
    // A character without a name gives an empty string, and the question is still asked.
    const std::string name = External::TextTableUtility::GetCharacterName(charaId).value_or("");
    dialog->SetTitleText(Text("Common-CharacterSelectDialogTitle"));
    dialog->SetMessage(
        External::StringFormat::Format(Text("Common-CharacterSelectDialogMessage"), name));
    dialog->SetWarningText(Text("Common-CharacterSelectDialogWarning"));
    // Cancel only closes: the view stays open and the player may pick again.
    dialog->SetAction([this, charaId] { OnEndCharaSelect(charaId); }, {});
    dialog->Open({});
}

// Completes a confirmed pick in a fixed order: store it, close the choice to further picks, then
// let the scenario go on.
void NovelMainView::OnEndCharaSelect(CharaId charaId) {
    if (UserDataManager* store = Store()) {
        store->storyData().charaId = charaId;
        // The call names the parameter but passes no value, so the pick must already be in the
        // story data.
        if (engine) store->SetAdvParamSpecify(*engine, ParamAccessesManager::ParamType::CharaId);
        // Only an unset form becomes Human; a form chosen earlier is kept, and the config is then
        // not saved here.
        if (store->configData().charaState == AppDefine::CharaState::None) {
            store->configData().charaState = AppDefine::CharaState::Human;
            // Saved too, or a relaunch would show the hub's character in no form.
            store->Save(SaveDataType::Config);
        }
        store->Save(SaveDataType::Story);
    } else if (engine) {
        // A writer's play keeps no save data: the scenario still learns the pick.
        (void)engine->TrySetParameter("select_character", novel::Value(static_cast<int>(charaId)));
    }
    if (m_characterSelect) {
        // Drops the callback and disables the buttons, so that another press cannot hand on a
        // second pick.
        m_characterSelect->ClearAction();
        m_characterSelect->SetButtonEnabled(false);
    }
    // Fired last, so that a scenario that continues on this trigger already finds the new pick.
    if (engine) engine->ui().SetCustomInputTrigger(true);
}

// The registered controls are locked while the menu opens and released by its callback. With no
// menu there would be no callback, so they are released at once.
void NovelMainView::OnClickOpen() {
    SetInteractable(false);
    if (!m_menu) {
        SetInteractable(true);
        return;
    }
    m_menu->OpenMenu([this] { SetInteractable(true); });
}

void NovelMainView::OnClickClose() {
    SetInteractable(false);
    if (!m_menu) {
        SetInteractable(true);
        return;
    }
    m_menu->CloseMenu([this] { SetInteractable(true); });
}

void NovelMainView::OnClickFastForward(bool isOn) {
    if (engine) engine->SetSkip(isOn);
}

void NovelMainView::OnClickAuto(bool isOn) {
    if (engine) engine->SetAuto(isOn);
}

void NovelMainView::OnClickBackLog() {
    if (!engine) return;
    engine->ui().SetStatus(Status::Backlog);
    // Ends auto play, so the text does not run on while the player reads the backlog.
    engine->SetAuto(false);
}

void NovelMainView::OnClickHideMessageWindow() {
    if (!engine) return;
    engine->ui().SetStatus(Status::HideMessageWindow);
    engine->SetAuto(false);
}

// Polls the engine each frame and compares it with the state seen last, so that the status,
// character choice and end steps act on changes only.
void NovelMainView::Update() {
    if (!isInit || !engine) return;
    if (engine->isLoading()) {
        engine->ui().StartLoadingIndicator();
    } else {
        engine->ui().StopLoadingIndicator();
    }
    const Status status = engine->ui().status();
    // The heroine is hidden when the status leaves Default, for example for the backlog, and shown
    // again when it returns.
    if (status != m_uiStatus) {
        if (novel::GraphicObject* heroine = engine->graphics().Find(m_heroineObjName)) {
            heroine->isHiddenByGame = status != Status::Default;
        }
        m_uiStatus = status;
    }
    // The new state is noted even when no selection view is configured, so the change is handled
    // once and not in every frame.
    if (engine->IsCharacterSelect() != m_isCharaSelectOpen) {
        if (engine->IsCharacterSelect()) {
            OpenCharaSelect();
        } else {
            CloseCharaSelect();
        }
        m_isCharaSelectOpen = engine->IsCharacterSelect();
    }
    if (engine->isEndScenario() && !m_isEnded) {
        // Set before the end is passed on: the engine may go on reporting the end in later frames,
        // and the controller must be told once per opening.
        m_isEnded = true;
        Close();
        // If both controllers are set, the prologue's is the one told.
        if (m_prologueController) {
            m_prologueController->EndScenario();
        } else if (m_inGameController) {
            m_inGameController->EndScenario();
        }
    }
}

void NovelMainView::LateUpdate() {
    if (!isInit || !engine || !m_menu) return;
    // The button shows only while the engine allows it, the plain message view is up and the
    // scenario has not ended, so it vanishes under the backlog or with a hidden message window.
    m_menu->SetActive(engine->ui().isShowMenuButton() && engine->ui().status() == Status::Default &&
                      !m_isEnded);
}

}  // namespace game
