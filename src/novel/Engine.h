#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "novel/AssetFileManager.h"
#include "novel/Backlog.h"
#include "novel/DimmingController.h"
#include "novel/FileEncryption.h"
#include "novel/GraphicManager.h"
#include "novel/MessagePage.h"
#include "novel/NovelConfig.h"
#include "novel/ParameterStore.h"
#include "novel/SaveManager.h"
#include "novel/SaveRecord.h"
#include "novel/ScenarioPlayer.h"
#include "novel/Script.h"
#include "novel/Selection.h"
#include "novel/Signal.h"
#include "novel/SoundSink.h"
#include "novel/SystemData.h"
#include "novel/UiManager.h"

namespace novel {

class MessageReceiver;

// The scenario engine as the game uses it. One per story scene; everything runs on the main
// thread and moves only in Update, so a test drives it on a virtual clock and the game steps it
// from its frame loop. The views read the models (page, back log, layers, selections, UI) and
// report taps through OnInput.
class Engine {
public:
    // Asked for each row when a play starts, before the built-in table. Returns a command to
    // use for the row, or null to leave it to the next creator and then the built-ins.
    using CustomCommandCreator =
        std::function<std::unique_ptr<Command>(const std::string& commandId, const ScriptRow& row)>;
    // Runs at every start of a game, after the parameters were reset to their defaults and
    // before the first row runs.
    using GameStartCallback = std::function<void(Engine&)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Boot:

    // Where system data and saved games are written; created when missing.
    void SetPersistentFolder(std::filesystem::path folder);
    // Borrowed; must outlive the engine. BootFromAssets loads the sheets through it.
    void SetAssetFileManager(AssetFileManager* assets) { m_assets = assets; }
    AssetFileManager* assetFileManager() const { return m_assets; }
    // Loads these sheets (asset paths) in the next Update; isLoadingBootData() is true until
    // then. A start requested meanwhile waits for the boot to finish.
    void BootFromAssets(std::vector<std::string> sheetPaths);
    // Uses an already parsed script (tests, tools). Reads the system data.
    void Boot(std::shared_ptr<const Script> script);
    bool isLoadingBootData() const { return m_isLoadingBootData; }
    // True while boot data or assets are loading: the view shows its loading indicator.
    bool isLoading() const;
    const Script* script() const { return m_script.get(); }

    // Starting and ending a play:

    // The label StartGame() starts at ("Start" at first). When empty, a play starts at the
    // scenario's first label.
    const std::string& startLabel() const { return m_startLabel; }
    void SetStartLabel(std::string label) { m_startLabel = std::move(label); }
    void StartGame();
    void StartGame(const std::string& label);
    void OpenSaveGame(SaveRecord record);
    bool isEndScenario() const { return m_isEndScenario; }
    void EndScenario();
    void SetGameStartCallback(GameStartCallback callback) {
        m_gameStartCallback = std::move(callback);
    }

    // Frame loop:

    void Update(double deltaSeconds);
    // Seconds the engine may go without an Update before anything it shows or waits on moves:
    // 0 while something runs on the scenario's clock (typing, a wait, a fade, auto reading,
    // fast forward, a boot or start to finish), the time left before changed system data is
    // written, NoWake while the scenario waits only for the player.
    static constexpr double NoWake = std::numeric_limits<double>::infinity();
    double idleSeconds() const;
    // A tap or click on the message window: finishes the typing, or goes on to the next page.
    // Showing a hidden window again also takes a tap.
    void OnInput();

    // Parameters:

    void ResetParameters() { m_parameters.Reset(); }
    std::optional<Parameter> GetParameter(std::string_view name) const {
        return m_parameters.Get(name);
    }
    base::Status TrySetParameter(std::string_view name, const Value& value) {
        return m_parameters.TrySet(name, value);
    }
    ParameterStore& parameters() { return m_parameters; }

    // Configuration:

    const NovelConfig& config() const { return m_systemData.config; }
    NovelConfig& mutableConfig() { return m_systemData.config; }
    bool isSkip() const { return m_systemData.config.isSkip; }
    void SetSkip(bool on) { m_systemData.config.isSkip = on; }
    bool isAuto() const { return m_systemData.config.isAuto; }
    void SetAuto(bool on) { m_systemData.config.isAuto = on; }
    float volume(SoundSink::Channel channel) const { return config().volume(channel); }
    // 0 … 1; passed on to the sound sink at once.
    void SetVolume(SoundSink::Channel channel, float volume);

    // System data:

    bool IsRead(const std::string& readKey) const;
    // Writes read marks and configuration to "system.json" (encrypted as "system.dat" when a
    // key provider is set) in the persistent folder, atomically.
    base::Status WriteSystemData();
    // New read marks and changed reading settings are written on their own: this long after
    // the first change (so that a run of changes makes one write), on FlushSystemData, and
    // when the engine goes away.
    static constexpr double SystemDataWriteDelaySeconds = 1.0;
    // Writes the system data now if anything changed since it was read or written; nothing to
    // do without a persistent folder. A failure is logged once and tried again later.
    base::Status FlushSystemData();

    // Models the views and the game read:

    UiManager& ui() { return m_ui; }
    GraphicManager& graphics() { return m_graphics; }
    MessagePage& page() { return m_page; }
    const MessagePage& page() const { return m_page; }
    Backlog& backlog() { return m_backlog; }
    // Plays the voice of a back log entry again; false when it has none.
    bool PlayBacklogVoice(size_t index);
    SelectionManager& selections() { return m_selections; }
    const SelectionManager& selections() const { return m_selections; }
    // Picks a choice (text or sprite); false when no pick is awaited or the index is wrong.
    bool Select(size_t index) { return m_selections.Select(index); }
    SaveManager& saveManager() { return m_saveManager; }
    DimmingController& dimming() { return m_dimming; }
    FileEncryption& encryption() { return m_encryption; }
    bool isMessageWindowShown() const { return m_isMessageWindowShown; }
    void SetMessageWindowShown(bool shown) { m_isMessageWindowShown = shown; }
    // The game's route choice is under way (set by its commands, read by its main view).
    bool IsCharacterSelect() const { return m_isCharacterSelect; }
    void SetCharacterSelect(bool selecting) { m_isCharacterSelect = selecting; }
    // Clears the page and tells the windows to start over.
    void ResetMessageWindows();
    Signal<>& onResetMessageWindow() { return m_onResetMessageWindow; }

    // Saving:

    // The game in progress. Only meaningful while a play runs.
    SaveRecord SaveGame() const;
    base::Status WriteSaveFile(const std::string& name);
    base::Result<SaveRecord> ReadSaveFile(const std::string& name);

    // Hooks:

    // Creators are asked in the order they were added.
    void AddCustomCommandCreator(CustomCommandCreator creator);
    // Borrowed; may be null. The game's answer to SendMessage rows.
    void SetMessageReceiver(MessageReceiver* receiver) { m_messageReceiver = receiver; }
    MessageReceiver* messageReceiver() const { return m_messageReceiver; }
    // Borrowed; may be null (silence).
    void SetSoundSink(SoundSink* sink);
    SoundSink& sound() { return *m_sound; }

    // For commands:

    ScenarioPlayer& player() { return m_player; }
    SourceLocation Where(const ScriptRow& row) const;
    // Replaces {name} with the parameter's text; "{{" and "}}" stand for braces. Unknown names
    // stay as written and are logged with `where`.
    std::string Interpolate(std::string_view text, const SourceLocation& where) const;
    // True once per tap that no typing took.
    bool ConsumeInput();
    // Fast forward applies to a text row read before, or to any text when not read-only.
    bool CanSkipText(bool isReadBefore) const;
    // Fast forward with nothing to stop it (waits, fades).
    bool isSkipping() const { return isSkip(); }
    void MarkRead(const std::string& readKey);
    // Whether the next text row goes on the same page.
    bool isPageOpen() const { return m_isPageOpen; }
    void SetPageOpen(bool open) { m_isPageOpen = open; }
    void SetCurrentMusic(SoundSink::Channel channel, std::string file);
    // Text rows call this before they add to the page, so that a save taken on the row can
    // rebuild the page as it was before it.
    void RememberPageBeforeText();

private:
    void FinishBoot();
    void BuildCommands();
    void BeginPlay();
    void StartPending();
    void ReadSystemData();
    bool systemDataChanged() const;
    void WriteChangedSystemData(double deltaSeconds);
    std::filesystem::path SystemDataPath() const;
    base::Result<std::string> ReadPersistentFile(const std::filesystem::path& path);
    base::Status RestoreGame(const SaveRecord& record);

    std::shared_ptr<const Script> m_script;
    std::filesystem::path m_persistentFolder;
    AssetFileManager* m_assets = nullptr;
    std::vector<std::string> m_bootSheets;
    bool m_isLoadingBootData = false;

    std::string m_startLabel = "Start";
    struct PendingStart {
        enum class Kind { Label, Load };
        Kind kind = Kind::Label;
        std::string label;
        SaveRecord record;
    };
    std::optional<PendingStart> m_pendingStart;
    bool m_isEndScenario = false;
    GameStartCallback m_gameStartCallback;

    ParameterStore m_parameters;
    SystemData m_systemData;
    // What the file holds: the settings last read or written, and whether read marks were
    // added since; how long a change has waited; whether the last write failed.
    NovelConfig m_writtenConfig;
    bool m_readMarksChanged = false;
    double m_systemDataWaitedSeconds = 0;
    bool m_systemDataWriteFailed = false;
    UiManager m_ui;
    GraphicManager m_graphics;
    MessagePage m_page;
    Backlog m_backlog;
    SelectionManager m_selections;
    SaveManager m_saveManager;
    DimmingController m_dimming;
    FileEncryption m_encryption;
    bool m_isMessageWindowShown = true;
    bool m_isCharacterSelect = false;
    bool m_isPageOpen = false;
    bool m_inputPending = false;
    Signal<> m_onResetMessageWindow;
    std::string m_music;
    std::string m_ambience;
    std::string m_pageTextBeforeRow;
    std::optional<Speaker> m_speakerBeforeRow;
    bool m_pageOpenBeforeRow = false;

    std::vector<CustomCommandCreator> m_customCreators;
    bool m_commandsBuilt = false;
    MessageReceiver* m_messageReceiver = nullptr;
    std::unique_ptr<SoundSink> m_silence;
    SoundSink* m_sound = nullptr;
    ScenarioPlayer m_player;
};

}  // namespace novel
