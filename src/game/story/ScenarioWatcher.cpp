/*
 * Polls the write times of a folder's sheets and, on a change, checks them and boots the engine on
 * the new script. Update only paces the polls; CheckNow does the work and compares with the stamps
 * kept from the last look.
 */
#include "game/story/ScenarioWatcher.h"

#include <vector>

#include "base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/story/CustomAdvCommand.h"
#include "novel/Engine.h"
#include "novel/ScenarioChecker.h"
#include "novel/ui/NovelScene.h"

namespace game {

namespace {

// Caps the overlay only; the log gets every line.
constexpr size_t MaxOverlayLines = 12;

}  // namespace

// Maps each sheet to its write time, so an added or removed sheet changes the map as an edit does.
std::map<std::filesystem::path, std::filesystem::file_time_type> ScenarioWatcher::Stamps() const {
    std::map<std::filesystem::path, std::filesystem::file_time_type> stamps;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(m_folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->path().extension() != ".tsv") continue;
        stamps[it->path()] = it->last_write_time(error);
    }
    return stamps;
}

// Takes the baseline, so the first poll does not reload unchanged sheets.
void ScenarioWatcher::Start() { m_stamps = Stamps(); }

void ScenarioWatcher::Update() {
    m_sinceCheck += engine::Time::unscaledDeltaTime();
    if (m_sinceCheck < PollSeconds) return;
    m_sinceCheck = 0.0f;
    CheckNow();
}

bool ScenarioWatcher::CheckNow() {
    auto stamps = Stamps();
    if (stamps == m_stamps || !m_engine) return false;
    // Kept before the check, so a broken sheet is reported once and looked at again only after
    // another change.
    m_stamps = std::move(stamps);

    std::vector<std::string> lines;
    auto sheets = novel::ScenarioChecker::ReadFolders({m_folder});
    if (!sheets) {
        lines.push_back(sheets.error().message);
    } else {
        novel::ScenarioChecker checker;
        // The game's own commands are allowed here, or the checker would report them.
        for (const char* command : CustomAdvCommand::CommandIds) checker.AllowCommand(command);
        for (const auto& diagnostic : checker.Check(*sheets)) lines.push_back(diagnostic.ToString());
    }
    if (!lines.empty()) {
        std::string text;
        for (size_t i = 0; i < lines.size() && i < MaxOverlayLines; ++i) text += lines[i] + "\n";
        // With 15 lines the overlay shows 12 and "… 3 more".
        if (lines.size() > MaxOverlayLines) {
            text += "… " + std::to_string(lines.size() - MaxOverlayLines) + " more";
        }
        for (const auto& line : lines) base::Log::Warning("novel: " + line);
        if (m_overlayText) m_overlayText->SetText(text);
        if (m_overlay) m_overlay->SetActive(true);
        return false;
    }
    auto script = novel::ui::LoadScenarioFolder(m_folder);
    if (!script) return false;

    // The current label again, on the new sheets, with the parameters as they were.
    const std::string label = m_engine->page().scenarioLabel();
    // A copy, taken before Boot replaces what the engine plays.
    const auto parameters = m_engine->parameters().all();
    m_engine->Boot(*script);
    if (label.empty() || !(*script)->FindLabel(label)) {
        m_engine->StartGame();
    } else {
        m_engine->StartGame(label);
    }
    for (const auto& parameter : parameters) {
        (void)m_engine->TrySetParameter(parameter.name, parameter.value);
    }
    if (m_overlay) m_overlay->SetActive(false);
    ++m_reloads;
    base::Log::Info("novel: sheets reloaded; playing " + (label.empty() ? "from the start" : label));
    return true;
}

}  // namespace game
