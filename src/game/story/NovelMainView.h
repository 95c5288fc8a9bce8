#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "game/define/AppDefine.h"
#include "novel/SaveRecord.h"
#include "novel/UiManager.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace novel {
class Engine;
}

namespace game {

class AdvCharacterSelectView;
class AdvMenuButton;
class DialogOkCancel;
class InGameController;
class PrologueController;

// The in-story main UI: starts the engine at the right label once its boot data has loaded,
// keeps the game's UI in step with the engine every frame (loading indicator, the heroine's
// picture behind the back log, the route choice, the end of the scenario), and carries the menu
// actions. Exactly one of the two controllers is set.
class NovelMainView : public engine::Component {
public:
    enum class BootType { Default = 0, Start = 1, Load = 2, StartLabel = 3, Num = 4 };

    // Borrowed from the same scene.
    novel::Engine* engine = nullptr;
    InGameController* m_inGameController = nullptr;
    PrologueController* m_prologueController = nullptr;
    AdvMenuButton* m_menu = nullptr;
    AdvCharacterSelectView* m_characterSelect = nullptr;
    // Null: the system scene's OK/Cancel dialog.
    DialogOkCancel* m_checkDialog = nullptr;
    std::string m_heroineObjName = "ヒロイン";
    engine::Color toggleOnColor{0.93f, 0.64f, 0.33f, 0.96f};
    engine::Color toggleOffColor{0.10f, 0.11f, 0.17f, 0.82f};

    BootType bootType = BootType::Default;
    std::optional<novel::SaveRecord> loadData;
    std::string scenarioLabel;
    bool isInit = false;

    void OpenStartGame();
    void OpenStartLabel(const std::string& label);
    void OpenLoadGame(novel::SaveRecord record);
    void ClearBootData();
    // Closes the view and the engine's UI and turns fast forward off.
    void Close();

    void RegistButton(engine::ui::Button* button);
    void RegistToggle(engine::ui::Toggle* toggle);
    void SetInteractable(bool isActive);

    void OpenCharaSelect();
    void CloseCharaSelect();
    // The confirmed pick: stores it, pushes it into the engine and lets the scenario go on.
    void OnEndCharaSelect(AppDefine::CharaId charaId);

    void OnClickOpen();
    void OnClickClose();
    void OnClickFastForward(bool isOn);
    void OnClickAuto(bool isOn);
    void OnClickBackLog();
    void OnClickHideMessageWindow();

    novel::UiManager::UiStatus uiStatus() const { return m_uiStatus; }
    bool isCharaSelectOpen() const { return m_isCharaSelectOpen; }

    void Update() override;
    void LateUpdate() override;
    std::string typeName() const override { return "NovelMainView"; }

private:
    void Open();
    engine::Routine CoOpen();
    void OnPicked(AppDefine::CharaId charaId);
    DialogOkCancel* CheckDialog() const;

    std::vector<engine::ui::Button*> m_buttonList;
    std::vector<engine::ui::Toggle*> m_toggleList;
    novel::UiManager::UiStatus m_uiStatus = novel::UiManager::UiStatus::Default;
    bool m_isCharaSelectOpen = false;
    bool m_isEnded = false;
};

}  // namespace game
