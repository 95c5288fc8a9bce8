// Saving and loading a game in progress, and the system data in the persistent folder.

#include "base/Log.h"
#include "engine/assets/FileBytes.h"
#include "novel/Engine.h"
#include "novel/SystemDataFile.h"

namespace novel {

using base::Error;
using base::Log;

namespace {

// A save slot name becomes a file name, so it may not name a path.
bool IsSlotName(std::string_view name) {
    // An empty name would leave a file called just ".json" or ".dat". A name of 64 bytes passes,
    // one of 65 does not.
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        // Dots, slashes and backslashes fail here, so "../x" stops at its first character. The
        // letters are plain ASCII; the bytes of a UTF-8 name are refused too.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// A text row runs again after a load, so on such a row the record takes the page as it stood
// before the row; otherwise its words would appear twice. With "Listen," on the page and " Aoi."
// being shown, pageText is "Listen,". On other rows the page is saved as it is now.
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
        // A layer on its way out counts as gone, so a load does not bring it back.
        if (object->isHiding) continue;
        GraphicObject saved = *object;
        // A fade is saved as already finished: a layer at 0.5 on its way to 1 is stored with 1.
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

// The order matters: the checks return before the first member changes, then the parameters, the
// play state, layers, sound and page are set, and the player is placed last.
base::Status Engine::RestoreGame(const SaveRecord& record) {
    // Check everything first, so a record that does not fit the script changes nothing.
    const auto row = m_player.RowOf(record.position);
    if (!row) {
        return Error::Make(Error::Code::BadData, "its position (label '" + record.position.label +
                                                     "') is not in the scenario");
    }
    int file = 0;
    // A position with a label takes its file from the label, which RowOf has just resolved. One
    // without a label names its file; the loop turns that into an index.
    if (!record.position.label.empty()) {
        file = m_script->FindLabel(record.position.label)->file;
    } else {
        for (size_t i = 0; i < m_script->files().size(); ++i) {
            if (m_script->files()[i] == record.position.file) file = static_cast<int>(i);
        }
    }
    {
        // A throwaway player tries the call stack on the same script, so a refusal leaves m_player
        // as it was.
        ScenarioPlayer probe;
        probe.SetCommands(m_script, {});
        if (!probe.RestoreCallStack(record.callStack)) {
            return Error::Make(Error::Code::BadData, "its call stack is not in the scenario");
        }
    }

    // Resetting first gives parameters the record does not mention their defaults, not values left
    // from the current play.
    m_parameters.Reset();
    for (const auto& [name, value] : record.parameters) {
        if (auto status = m_parameters.TrySet(name, value); !status) {
            Log::Warning("novel: saved game: " + status.error().message + "; the default stays");
        }
    }
    BeginPlay();
    for (const GraphicObject& object : record.layers) {
        // A name already on the stage is not restored again, so of two saved layers with one name
        // the first wins.
        if (!m_graphics.Find(object.name)) m_graphics.Restore(object);
    }
    if (!record.music.empty()) m_sound->Play(SoundSink::Channel::Music, record.music, true, 0.0f);
    if (!record.ambience.empty()) {
        m_sound->Play(SoundSink::Channel::Ambience, record.ambience, true, 0.0f);
    }
    m_music = record.music;
    m_ambience = record.ambience;
    m_isMessageWindowShown = record.isMessageWindowShown;
    // The old text is put back as already typed; the row that runs next adds its own words to it.
    // With neither text nor speaker no page is begun.
    if (!record.pageText.empty() || record.pageSpeaker) {
        m_page.BeginPage(record.pageSpeaker, {}, 0, true);
        m_page.Append(record.pageText);
        m_page.FinishTyping();
    }
    m_isPageOpen = record.isPageOpen;
    for (const Selection& selection : record.selections) m_selections.Add(selection);

    m_player.StartAtRow(*row, file);
    // The result is not checked, since the probe above accepted the same stack on the same script.
    m_player.RestoreCallStack(record.callStack);
    return base::Ok();
}

// The presence of a key provider decides the extension: ".dat" with one, ".json" without.
// ReadSaveFile chooses the same way, so a slot saved in one mode is not found in the other.
base::Status Engine::WriteSaveFile(const std::string& name) {
    if (!IsSlotName(name)) {
        return Error::Make(Error::Code::InvalidArgument, "bad save slot name '" + name + "'");
    }
    const std::string json = base::DumpJson(SaveGame().ToJson());
    if (m_encryption.hasKeyProvider()) {
        auto encrypted = m_encryption.Encrypt(json);
        // A failed encryption ends the save; the text is not written in the clear instead.
        if (!encrypted) return encrypted.error();
        return engine::WriteFileAtomically(m_persistentFolder / "saves" / (name + ".dat"),
                                           engine::AsBytes(*encrypted));
    }
    return engine::WriteFileAtomically(m_persistentFolder / "saves" / (name + ".json"),
                                       engine::AsBytes(json));
}

base::Result<SaveRecord> Engine::ReadSaveFile(const std::string& name) {
    if (!IsSlotName(name)) {
        return Error::Make(Error::Code::InvalidArgument, "bad save slot name '" + name + "'");
    }
    const bool encrypted = m_encryption.hasKeyProvider();
    auto text =
        ReadPersistentFile(m_persistentFolder / "saves" / (name + (encrypted ? ".dat" : ".json")));
    if (!text) return text.error();
    auto json = base::ParseJson(*text, "saved game " + name);
    if (!json) return json.error();
    return SaveRecord::FromJson(*json);
}

std::filesystem::path Engine::SystemDataPath() const {
    return SystemDataFile::PathIn(m_persistentFolder, m_encryption);
}

base::Status Engine::WriteSystemData() {
    if (m_persistentFolder.empty()) {
        return Error::Make(Error::Code::InvalidArgument, "no persistent folder is set");
    }
    auto written = SystemDataFile::Write(SystemDataPath(), m_systemData, m_encryption);
    // On failure the change marks stay set, so the data still counts as unwritten and a later call
    // tries again.
    if (!written) return written;
    // This copy is what systemDataChanged compares with, so from here on a setting counts as
    // changed if it differs from what is on disk.
    m_writtenConfig = m_systemData.config;
    m_readMarksChanged = false;
    m_systemDataWaitedSeconds = 0;
    return base::Ok();
}

bool Engine::systemDataChanged() const {
    return m_readMarksChanged || !m_systemData.config.WritesAs(m_writtenConfig);
}

base::Status Engine::FlushSystemData() {
    // Nothing to write counts as success.
    if (m_persistentFolder.empty() || !systemDataChanged()) return base::Ok();
    auto written = WriteSystemData();
    if (written) {
        m_systemDataWriteFailed = false;
        return written;
    }
    // The flag keeps a run of failures to one log line; a write that works clears it, so a later
    // failure is logged anew.
    if (!m_systemDataWriteFailed) {
        Log::Error("novel: cannot keep read marks and settings: " + written.error().message);
    }
    m_systemDataWriteFailed = true;
    // Without this the next frame would try again at once, as the wait is already over.
    m_systemDataWaitedSeconds = 0;
    return written;
}

void Engine::WriteChangedSystemData(double deltaSeconds) {
    if (m_persistentFolder.empty() || !systemDataChanged()) return;
    // Time runs from the first unwritten change and later changes do not restart it, so steady
    // changes cannot put the write off for ever.
    m_systemDataWaitedSeconds += deltaSeconds;
    // A failure was logged; it is tried again after another delay.
    if (m_systemDataWaitedSeconds >= SystemDataWriteDelaySeconds) (void)FlushSystemData();
}

void Engine::ReadSystemData() {
    // The skip state belongs to the running session: it is carried over the read and the value in
    // the file is dropped.
    const bool wasSkip = m_systemData.config.isSkip;
    m_systemData = m_persistentFolder.empty()
                       ? SystemData{}
                       : SystemDataFile::ReadOrSetAside(SystemDataPath(), m_encryption);
    m_systemData.config.isSkip = wasSkip;
    // Taken after isSkip is put back, so carrying it over does not itself count as a change to
    // write.
    m_writtenConfig = m_systemData.config;
    m_readMarksChanged = false;
    m_systemDataWaitedSeconds = 0;
}

base::Result<std::string> Engine::ReadPersistentFile(const std::filesystem::path& path) {
    return SystemDataFile::ReadBytes(path, m_encryption);
}

}  // namespace novel
