#include "novel/Engine.h"

#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "novel/CommandTable.h"
#include "novel/ScriptBuilder.h"

namespace novel {

using engine::Error;
using engine::Log;

namespace {

class SilentSoundSink : public SoundSink {
public:
    void Play(Channel, const std::string&, bool, float) override {}
    void Stop(Channel, float) override {}
    void SetVolume(Channel, float) override {}
    bool IsPlaying(Channel) const override { return false; }
};

constexpr const char* PlainSystemDataFile = "system.json";
constexpr const char* EncryptedSystemDataFile = "system.dat";

// A save slot name becomes a file name, so it may not name a path.
bool IsSlotName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

Engine::Engine() : m_silence(std::make_unique<SilentSoundSink>()), m_sound(m_silence.get()) {}

Engine::~Engine() = default;

void Engine::SetPersistentFolder(std::filesystem::path folder) {
    m_persistentFolder = std::move(folder);
}

void Engine::BootFromAssets(std::vector<std::string> sheetPaths) {
    m_bootSheets = std::move(sheetPaths);
    m_isLoadingBootData = true;
}

void Engine::Boot(std::shared_ptr<const Script> script) {
    m_player.SetCommands(nullptr, {});
    m_script = std::move(script);
    m_parameters.Declare(m_script ? m_script->parameters() : std::vector<ParameterDeclaration>{});
    m_commandsBuilt = false;
    m_isLoadingBootData = false;
    ReadSystemData();
    for (int i = 0; i < static_cast<int>(SoundSink::Channel::Num); ++i) {
        const auto channel = static_cast<SoundSink::Channel>(i);
        m_sound->SetVolume(channel, volume(channel));
    }
}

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

void Engine::StartGame(const std::string& label) {
    m_pendingStart = PendingStart{PendingStart::Kind::Label, label, {}};
    if (!m_isLoadingBootData) StartPending();
}

void Engine::OpenSaveGame(SaveRecord record) {
    m_pendingStart = PendingStart{PendingStart::Kind::Load, {}, std::move(record)};
    if (!m_isLoadingBootData) StartPending();
}

void Engine::StartPending() {
    PendingStart pending = std::move(*m_pendingStart);
    m_pendingStart.reset();
    if (!m_script) {
        Log::Error("novel: no scenario is loaded");
        m_isEndScenario = true;
        return;
    }
    BuildCommands();
    if (pending.kind == PendingStart::Kind::Load) {
        if (auto status = RestoreGame(pending.record); !status) {
            Log::Error("novel: cannot open the saved game: " + status.error().message);
        }
        return;
    }

    // Every play starts from the sheet defaults; the game then pushes its own values in.
    m_parameters.Reset();
    if (m_gameStartCallback) m_gameStartCallback(*this);
    BeginPlay();

    std::string label = pending.label;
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
    ResetMessageWindows();
}

void Engine::EndScenario() {
    m_isEndScenario = true;
    m_player.Stop();
    m_selections.Clear();
    m_page.SetWaitingInput(false);
}

void Engine::Update(double deltaSeconds) {
    if (!(deltaSeconds >= 0) || !std::isfinite(deltaSeconds)) deltaSeconds = 0;
    if (m_isLoadingBootData) FinishBoot();
    if (m_pendingStart) StartPending();

    if (isSkipping()) {
        m_graphics.FinishFades();
    } else {
        m_graphics.Update(static_cast<float>(deltaSeconds));
    }
    if (m_player.isRunning() && m_ui.status() == UiManager::UiStatus::Default) {
        m_page.Advance(deltaSeconds, config().textCharactersPerSecond);
        m_player.Step(*this, deltaSeconds);
    }
    m_inputPending = false;
}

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
    if (!(volume >= 0)) volume = 0;
    if (volume > 1) volume = 1;
    m_systemData.config.volumes[static_cast<size_t>(channel)] = volume;
    m_sound->SetVolume(channel, volume);
}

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

void Engine::MarkRead(const std::string& readKey) { m_systemData.readKeys.insert(readKey); }

void Engine::AddCustomCommandCreator(CustomCommandCreator creator) {
    m_customCreators.push_back(std::move(creator));
    m_commandsBuilt = false;
}

void Engine::ResetMessageWindows() {
    m_page.Clear();
    m_isPageOpen = false;
    m_onResetMessageWindow.Emit();
}

SourceLocation Engine::Where(const ScriptRow& row) const {
    if (!m_script || row.file < 0 || static_cast<size_t>(row.file) >= m_script->files().size()) {
        return {"?", row.line};
    }
    return {m_script->files()[static_cast<size_t>(row.file)], row.line};
}

std::string Engine::Interpolate(std::string_view text, const SourceLocation& where) const {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        const size_t end = text.find('}', i + 1);
        if (end == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (auto value = m_parameters.GetValue(name)) {
            out += value->ToText();
        } else {
            Log::Warning(where.ToString() + ": no parameter '" + std::string(name) + "' for {" +
                         std::string(name) + "}");
            out += text.substr(i, end - i + 1);
        }
        i = end;
    }
    return out;
}

// ---- Saving ----

SaveRecord Engine::SaveGame() const {
    SaveRecord record;
    const size_t row = m_player.currentRow();
    const bool onText = m_script && row < m_script->rows().size() && m_script->rows()[row].isText();
    record.position = m_player.PositionOf(row);
    record.callStack = m_player.SavedCallStack();
    for (const Parameter& parameter : m_parameters.all()) {
        record.parameters.emplace_back(parameter.name, parameter.value);
    }
    for (const auto& object : m_graphics.objects()) {
        if (object->isHiding) continue;
        GraphicObject saved = *object;
        saved.alpha = object->isFading() ? object->fadeToAlpha : object->alpha;
        record.layers.push_back(std::move(saved));
    }
    record.music = m_music;
    record.ambience = m_ambience;
    record.isMessageWindowShown = m_isMessageWindowShown;
    record.pageText = onText ? m_pageTextBeforeRow : m_page.text();
    record.pageSpeaker = onText ? m_speakerBeforeRow : m_page.speaker();
    record.isPageOpen = onText ? m_pageOpenBeforeRow : m_isPageOpen;
    record.selections = m_selections.selections();
    return record;
}

engine::Status Engine::RestoreGame(const SaveRecord& record) {
    // Check everything first, so a record that does not fit the script changes nothing.
    const auto row = m_player.RowOf(record.position);
    if (!row) {
        return Error::Make(Error::Code::BadData, "its position (label '" + record.position.label +
                                                     "') is not in the scenario");
    }
    int file = 0;
    if (!record.position.label.empty()) {
        file = m_script->FindLabel(record.position.label)->file;
    } else {
        for (size_t i = 0; i < m_script->files().size(); ++i) {
            if (m_script->files()[i] == record.position.file) file = static_cast<int>(i);
        }
    }
    {
        ScenarioPlayer probe;
        probe.SetCommands(m_script, {});
        if (!probe.RestoreCallStack(record.callStack)) {
            return Error::Make(Error::Code::BadData, "its call stack is not in the scenario");
        }
    }

    m_parameters.Reset();
    for (const auto& [name, value] : record.parameters) {
        if (auto status = m_parameters.TrySet(name, value); !status) {
            Log::Warning("novel: saved game: " + status.error().message + "; the default stays");
        }
    }
    BeginPlay();
    for (const GraphicObject& object : record.layers) m_graphics.Restore(object);
    if (!record.music.empty()) m_sound->Play(SoundSink::Channel::Music, record.music, true, 0.0f);
    if (!record.ambience.empty()) {
        m_sound->Play(SoundSink::Channel::Ambience, record.ambience, true, 0.0f);
    }
    m_music = record.music;
    m_ambience = record.ambience;
    m_isMessageWindowShown = record.isMessageWindowShown;
    if (!record.pageText.empty() || record.pageSpeaker) {
        m_page.BeginPage(record.pageSpeaker, {}, 0, true);
        m_page.Append(record.pageText);
        m_page.FinishTyping();
    }
    m_isPageOpen = record.isPageOpen;
    for (const Selection& selection : record.selections) m_selections.Add(selection);

    m_player.StartAtRow(*row, file);
    m_player.RestoreCallStack(record.callStack);
    return engine::Ok();
}

engine::Status Engine::WriteSaveFile(const std::string& name) {
    if (!IsSlotName(name)) {
        return Error::Make(Error::Code::InvalidArgument, "bad save slot name '" + name + "'");
    }
    const std::string json = engine::DumpJson(SaveGame().ToJson());
    if (m_encryption.hasKeyProvider()) {
        auto encrypted = m_encryption.Encrypt(json);
        if (!encrypted) return encrypted.error();
        return WriteFileAtomically(m_persistentFolder / "saves" / (name + ".dat"), *encrypted);
    }
    return WriteFileAtomically(m_persistentFolder / "saves" / (name + ".json"), json);
}

engine::Result<SaveRecord> Engine::ReadSaveFile(const std::string& name) {
    if (!IsSlotName(name)) {
        return Error::Make(Error::Code::InvalidArgument, "bad save slot name '" + name + "'");
    }
    const bool encrypted = m_encryption.hasKeyProvider();
    auto text =
        ReadPersistentFile(m_persistentFolder / "saves" / (name + (encrypted ? ".dat" : ".json")));
    if (!text) return text.error();
    auto json = engine::ParseJson(*text, "saved game " + name);
    if (!json) return json.error();
    return SaveRecord::FromJson(*json);
}

// ---- System data ----

std::filesystem::path Engine::SystemDataPath() const {
    return m_persistentFolder /
           (m_encryption.hasKeyProvider() ? EncryptedSystemDataFile : PlainSystemDataFile);
}

engine::Status Engine::WriteSystemData() {
    if (m_persistentFolder.empty()) {
        return Error::Make(Error::Code::InvalidArgument, "no persistent folder is set");
    }
    std::string bytes = engine::DumpJson(m_systemData.ToJson());
    if (m_encryption.hasKeyProvider()) {
        auto encrypted = m_encryption.Encrypt(bytes);
        if (!encrypted) return encrypted.error();
        bytes = std::move(*encrypted);
    }
    return WriteFileAtomically(SystemDataPath(), std::move(bytes));
}

void Engine::ReadSystemData() {
    const bool wasSkip = m_systemData.config.isSkip;
    m_systemData = SystemData{};
    m_systemData.config.isSkip = wasSkip;
    if (m_persistentFolder.empty()) return;
    const std::filesystem::path path = SystemDataPath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;
    auto text = ReadPersistentFile(path);
    engine::Result<SystemData> data = text ? [&]() -> engine::Result<SystemData> {
        auto json = engine::ParseJson(*text, path.string());
        if (!json) return json.error();
        return SystemData::FromJson(*json);
    }()
        : engine::Result<SystemData>(text.error());
    if (!data) {
        // Keep the unreadable file for inspection instead of overwriting it later.
        std::filesystem::path aside = path;
        aside += ".unreadable";
        std::filesystem::rename(path, aside, error);
        Log::Error("novel: " + data.error().message + "; kept aside as " + aside.string() +
                   " and starting with fresh system data");
        return;
    }
    m_systemData = std::move(*data);
    m_systemData.config.isSkip = wasSkip;
}

engine::Result<std::string> Engine::ReadPersistentFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return Error::Make(Error::Code::NotFound, "cannot open " + path.string());
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (path.extension() == ".dat") {
        auto plain = m_encryption.Decrypt(bytes);
        if (!plain)
            return Error::Make(plain.error().code, path.string() + ": " + plain.error().message);
        return plain;
    }
    return bytes;
}

engine::Status Engine::WriteFileAtomically(const std::filesystem::path& path,
                                           std::string bytes) const {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        stream.flush();
        if (!stream) {
            return Error::Make(Error::Code::IoError, "cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        return Error::Make(Error::Code::IoError,
                           "cannot replace " + path.string() + ": " + error.message());
    }
    return engine::Ok();
}

}  // namespace novel
