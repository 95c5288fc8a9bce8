/*
 * Drives a play from boot to end: sheets become a script, the script's rows become commands, and
 * the player steps through these as Update hands out frame time. Requests to start or load are
 * parked in m_pendingStart, so one made during an asset boot runs in the same Update that finishes
 * the boot. Commands are built when a play starts and kept until a new script or a new custom
 * creator makes them stale. Taps pass through m_inputPending, which OnInput sets, ConsumeInput
 * takes and Update drops at the end of each frame.
 */
#include "novel/Engine.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Format.h"
#include "base/Log.h"
#include "novel/CommandTable.h"
#include "novel/ScriptBuilder.h"

namespace novel {

using base::Error;
using base::Log;

namespace {

// Stands in while the game supplies no sink, so that m_sound is never null. It reports nothing as
// playing, so a wait for a sound to end is not held up.
class SilentSoundSink : public SoundSink {
public:
    void Play(Channel, const std::string&, bool, float) override {}
    void Stop(Channel, float) override {}
    void SetVolume(Channel, float) override {}
    bool IsPlaying(Channel) const override { return false; }
};

}  // namespace

// Members are initialised in the order of their declaration, so m_silence must stay declared
// before m_sound, which takes its pointer.
Engine::Engine() : m_silence(std::make_unique<SilentSoundSink>()), m_sound(m_silence.get()) {}

Engine::~Engine() {
    // The last chance to keep what was read: the program may be quitting.
    (void)FlushSystemData();  // a failure is logged
}

void Engine::SetPersistentFolder(std::filesystem::path folder) {
    m_persistentFolder = std::move(folder);
}

void Engine::BootFromAssets(std::vector<std::string> sheetPaths) {
    m_bootSheets = std::move(sheetPaths);
    m_isLoadingBootData = true;
}

// The player lets go of the old commands before the script is replaced, so none of them can run
// against the new one. A null script is accepted and declares no parameters.
void Engine::Boot(std::shared_ptr<const Script> script) {
    m_player.SetCommands(nullptr, {});
    m_script = std::move(script);
    m_parameters.Declare(m_script ? m_script->parameters() : std::vector<ParameterDeclaration>{});
    m_commandsBuilt = false;
    m_isLoadingBootData = false;
    ReadSystemData();
    // The volumes are part of the system data's configuration, so they go to the sink only after
    // that was read.
    for (int i = 0; i < static_cast<int>(SoundSink::Channel::Num); ++i) {
        const auto channel = static_cast<SoundSink::Channel>(i);
        m_sound->SetVolume(channel, volume(channel));
    }
}

// A sheet that cannot be loaded or decrypted is logged and passed over, and the others still
// count. Boot runs in every case and clears m_isLoadingBootData; otherwise each Update would load
// the sheets again.
void Engine::FinishBoot() {
    ScriptBuilder builder;
    for (const std::string& path : m_bootSheets) {
        if (!m_assets) {
            Log::Error("novel: no asset file manager to load '" + path + "'");
            break;
        }
        auto bytes = m_assets->Load(path);
        if (!bytes) {
            Log::Error("novel: " + bytes.error().message);
            continue;
        }
        // The suffix alone decides: "main.tsv.enc" is decrypted, "main.tsv" goes to the builder as
        // it was loaded.
        if (path.ends_with(".enc")) {
            bytes = m_encryption.Decrypt(*bytes);
            if (!bytes) {
                Log::Error("novel: " + path + ": " + bytes.error().message);
                continue;
            }
        }
        builder.AddSheet(path, *bytes);
    }
    for (const auto& diagnostic : builder.diagnostics()) Log::Error(diagnostic.ToString());
    // A sheet with mistakes still plays what could be read; the log says what was not.
    auto script = builder.Build();
    Boot(script ? std::move(*script) : builder.BuildPartial());
}

bool Engine::isLoading() const {
    return m_isLoadingBootData || (m_assets && m_assets->isLoading());
}

void Engine::StartGame() { StartGame(m_startLabel); }

// Starts at once unless an asset boot is outstanding. A request still parked is replaced by a
// later start or load, so only the last one is played.
void Engine::StartGame(const std::string& label) {
    m_pendingStart = PendingStart{PendingStart::Kind::Label, label, {}};
    if (!m_isLoadingBootData) StartPending();
}

void Engine::OpenSaveGame(SaveRecord record) {
    m_pendingStart = PendingStart{PendingStart::Kind::Load, {}, std::move(record)};
    if (!m_isLoadingBootData) StartPending();
}

void Engine::StartPending() {
    // The request is taken out before anything runs, so it is used once even when the start fails.
    PendingStart pending = std::move(*m_pendingStart);
    m_pendingStart.reset();
    if (!m_script) {
        Log::Error("novel: no scenario is loaded");
        // A play that cannot begin counts as ended, so a caller that watches isEndScenario is not
        // left waiting.
        m_isEndScenario = true;
        return;
    }
    BuildCommands();
    if (pending.kind == PendingStart::Kind::Load) {
        if (auto status = RestoreGame(pending.record); !status) {
            Log::Error("novel: cannot open the saved game: " + status.error().message);
        }
        // A load leaves here, so the parameter reset below cannot run over what RestoreGame has
        // set.
        return;
    }

    // Every play starts from the sheet defaults; the game then pushes its own values in.
    m_parameters.Reset();
    if (m_gameStartCallback) m_gameStartCallback(*this);
    BeginPlay();

    std::string label = pending.label;
    // With the labels "Intro" and "Start", an empty request plays from "Intro". A label that is
    // given but unknown is not replaced; StartAt reports it.
    if (label.empty() && !m_script->labels().empty()) label = m_script->labels().front().name;
    if (auto status = m_player.StartAt(label); !status) {
        Log::Error("novel: cannot start the game: " + status.error().message);
        m_isEndScenario = true;
    }
}

void Engine::BuildCommands() {
    if (m_commandsBuilt) return;
    const CommandTable& table = CommandTable::BuiltIn();
    std::vector<std::unique_ptr<Command>> commands;
    commands.reserve(m_script->rows().size());
    for (const ScriptRow& row : m_script->rows()) {
        std::unique_ptr<Command> command;
        for (const auto& creator : m_customCreators) {
            command = creator(row.command, row);
            if (command) break;
        }
        if (!command) {
            const SourceLocation where = Where(row);
            if (CommandFactory factory = table.Find(row.command)) {
                auto made = factory(row, where);
                if (made) {
                    command = std::move(*made);
                } else {
                    Log::Error(made.error().message);
                }
            } else {
                Log::Error(where.ToString() + ": unknown command '" + row.command + "'");
            }
        }
        // Pushed even when null, so that entry i stays the command of row i. Leaving out a failed
        // row would move every later command off its row.
        commands.push_back(std::move(command));
    }
    m_player.SetCommands(m_script, std::move(commands));
    m_commandsBuilt = true;
}

void Engine::BeginPlay() {
    m_graphics.Clear();
    m_backlog.Clear();
    m_selections.Clear();
    m_ui.SetStatus(UiManager::UiStatus::Default);
    m_ui.SetCustomInputTrigger(false);
    m_ui.SetShowMenuButton(true);
    m_ui.Open();
    m_isMessageWindowShown = true;
    m_isEndScenario = false;
    m_inputPending = false;
    m_music.clear();
    m_ambience.clear();
    // Last, because it emits the reset signal: subscribers then find the rest of the play's state
    // already fresh.
    ResetMessageWindows();
}

// A command may call this from its Execute, that is, from inside the player's Step. The page keeps
// its text, so the last page can still be read after the end.
void Engine::EndScenario() {
    m_isEndScenario = true;
    m_player.Stop();
    m_selections.Clear();
    m_page.SetWaitingInput(false);
}

void Engine::Update(double deltaSeconds) {
    // The negated comparison also catches NaN, which "deltaSeconds < 0" would let through. Such a
    // frame counts as 0 seconds.
    if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0;
    if (m_isLoadingBootData) FinishBoot();
    if (m_pendingStart) StartPending();
    WriteChangedSystemData(deltaSeconds);

    if (isSkipping()) {
        m_graphics.FinishFades();
    } else {
        m_graphics.Update(static_cast<float>(deltaSeconds));
    }
    if (m_player.isRunning() && m_ui.status() == UiManager::UiStatus::Default) {
        // The page types before the player steps, so a command that waits for the typing can see
        // its end in the same frame.
        m_page.Advance(deltaSeconds, config().textCharactersPerSecond);
        m_player.Step(*this, deltaSeconds);
    }
    // A tap that no command took is dropped here; kept, it would turn a page that appears later.
    m_inputPending = false;
}

double Engine::idleSeconds() const {
    if (m_isLoadingBootData || m_pendingStart || m_graphics.isFading()) return 0.0;
    // The back log and a hidden window hold the scenario where it is.
    if (m_player.isRunning() && m_ui.status() == UiManager::UiStatus::Default) {
        const Command* waiting = m_player.currentCommand();
        if (!waiting || !waiting->WaitsForPlayerOnly(*this)) return 0.0;
    }
    if (!m_persistentFolder.empty() && systemDataChanged()) {
        // A change that has waited 0.4 s of the 1.0 s delay leaves 0.6 s; an overdue one gives 0
        // and not a negative time.
        return std::max(0.0, SystemDataWriteDelaySeconds - m_systemDataWaitedSeconds);
    }
    return NoWake;
}

// A tap does at most one thing, the first that applies: show the hidden window, stop fast forward,
// finish the typing, or wait for a command to consume it. While the back log is open it is
// ignored.
void Engine::OnInput() {
    switch (m_ui.status()) {
        case UiManager::UiStatus::HideMessageWindow:
            m_ui.SetStatus(UiManager::UiStatus::Default);
            return;
        case UiManager::UiStatus::Backlog:
            return;
        default:
            break;
    }
    if (isSkip()) {
        // A tap stops fast forward and does nothing else.
        SetSkip(false);
        return;
    }
    if (!m_page.isTypingDone()) {
        m_page.FinishTyping();
        return;
    }
    m_inputPending = true;
}

// Clears the flag as it reads it, so two commands that run in one frame cannot both go on with the
// same tap.
bool Engine::ConsumeInput() {
    const bool pending = m_inputPending;
    m_inputPending = false;
    return pending;
}

bool Engine::CanSkipText(bool isReadBefore) const {
    return isSkip() && (isReadBefore || !config().isSkipReadOnly);
}

void Engine::SetVolume(SoundSink::Channel channel, float volume) {
    if (channel == SoundSink::Channel::Num) return;
    // NaN fails this comparison too and becomes 0, as -0.2 does; 1.5 becomes 1 below.
    if (!(volume >= 0)) volume = 0;
    if (volume > 1) volume = 1;
    m_systemData.config.volumes[static_cast<size_t>(channel)] = volume;
    m_sound->SetVolume(channel, volume);
}

// Null brings back the silent sink. Only the volumes are carried over: what plays on the old sink
// is neither stopped nor started again on the new one.
void Engine::SetSoundSink(SoundSink* sink) {
    m_sound = sink ? sink : m_silence.get();
    for (int i = 0; i < static_cast<int>(SoundSink::Channel::Num); ++i) {
        const auto channel = static_cast<SoundSink::Channel>(i);
        m_sound->SetVolume(channel, volume(channel));
    }
}

void Engine::SetCurrentMusic(SoundSink::Channel channel, std::string file) {
    if (channel == SoundSink::Channel::Music) m_music = std::move(file);
    if (channel == SoundSink::Channel::Ambience) m_ambience = std::move(file);
}

void Engine::RememberPageBeforeText() {
    m_pageTextBeforeRow = m_page.text();
    m_speakerBeforeRow = m_page.speaker();
    m_pageOpenBeforeRow = m_isPageOpen;
}

bool Engine::IsRead(const std::string& readKey) const {
    return m_systemData.readKeys.contains(readKey);
}

void Engine::MarkRead(const std::string& readKey) {
    // insert tells whether the key was new, so reading a row again does not count as a change to
    // be written.
    if (m_systemData.readKeys.insert(readKey).second) m_readMarksChanged = true;
}

void Engine::AddCustomCommandCreator(CustomCommandCreator creator) {
    m_customCreators.push_back(std::move(creator));
    // The next start builds the commands again and asks the new creator; a play already running
    // keeps the commands it has.
    m_commandsBuilt = false;
}

bool Engine::PlayBacklogVoice(size_t index) {
    const auto& entries = m_backlog.entries();
    if (index >= entries.size() || entries[index].voice.empty()) return false;
    m_sound->Play(SoundSink::Channel::Voice, entries[index].voice, false, 0.0f);
    return true;
}

void Engine::ResetMessageWindows() {
    m_page.Clear();
    m_isPageOpen = false;
    m_onResetMessageWindow.Emit();
}

// Without a script, or with a file index outside its list, the location still carries the row's
// own line, under the name "?".
SourceLocation Engine::Where(const ScriptRow& row) const {
    if (!m_script || row.file < 0 || static_cast<size_t>(row.file) >= m_script->files().size()) {
        return {"?", row.line};
    }
    return {m_script->files()[static_cast<size_t>(row.file)], row.line};
}

std::string Engine::Interpolate(std::string_view text, const SourceLocation& where) const {
    return base::ReplacePlaces(text, [&](std::string_view name) -> std::optional<std::string> {
        if (auto value = m_parameters.GetValue(name)) return value->ToText();
        Log::Warning(where.ToString() + ": no parameter '" + std::string(name) + "' for {" +
                     std::string(name) + "}");
        // An empty result makes ReplacePlaces keep the place as it was written.
        return std::nullopt;
    });
}

}  // namespace novel
