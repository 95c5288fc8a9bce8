/*
 * Lets scenario rows change the player's save data. Constructors copy their cell out of the row,
 * and Execute later writes it to the store, if there is one. The label and the progress go
 * straight into the story data, while unlock ids gather in the store's advParam until
 * AdvCommandSaveAndEndScenario turns them into unlocks and saves.
 */
#include "game/story/AdvCommands.h"

#include <charconv>

#include "base/Log.h"
#include "game/save/UserDataManager.h"
#include "novel/Engine.h"

namespace game {

namespace {

// The store when the run has one, without logging a miss.
UserDataManager* Store() {
    return UserDataManager::exists() ? UserDataManager::instance() : nullptr;
}

// Yields nullopt on a bad cell rather than 0, since 0 is a valid progress and would overwrite the
// stored one.
std::optional<int> ParseProgress(const std::string& cell, const novel::SourceLocation& where) {
    if (cell.empty()) return 0;
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so "3a"
    // gives 3 with end short of the cell's end. The second test rejects that.
    if (error == std::errc() && end == cell.data() + cell.size()) return value;
    base::Log::Error("novel: " + where.ToString() + ": SetProgress wants a whole number, not '" +
                     cell + "'");
    return std::nullopt;
}

}  // namespace

AdvCommandSetNextLabel::AdvCommandSetNextLabel(const novel::ScriptRow& row)
    : Command(row), m_label(row.arg(1)) {}

void AdvCommandSetNextLabel::Execute(novel::Engine&) {
    UserDataManager* store = Store();
    if (!store) return;
    store->storyData().nextStoryLabel = m_label;
    store->SetStartStoryLabel(m_label, false);
}

AdvCommandSetProgress::AdvCommandSetProgress(const novel::ScriptRow& row,
                                             const novel::SourceLocation& where)
    : Command(row), m_progress(ParseProgress(row.arg(1), where)) {}

void AdvCommandSetProgress::Execute(novel::Engine&) {
    UserDataManager* store = Store();
    if (!store || !m_progress) return;
    store->storyData().progress = *m_progress;
}

AdvCommandUnlockStill::AdvCommandUnlockStill(const novel::ScriptRow& row)
    : Command(row), m_id(row.arg(1)) {}

void AdvCommandUnlockStill::Execute(novel::Engine&) {
    // Ids are appended as they come, without a check for duplicates or unknown names.
    if (UserDataManager* store = Store()) store->advParam().stillIds.push_back(m_id);
}

AdvCommandUnlockStamp::AdvCommandUnlockStamp(const novel::ScriptRow& row)
    : Command(row), m_id(row.arg(1)) {}

void AdvCommandUnlockStamp::Execute(novel::Engine&) {
    if (UserDataManager* store = Store()) store->advParam().stampIds.push_back(m_id);
}

AdvCommandUnlockEnding::AdvCommandUnlockEnding(const novel::ScriptRow& row)
    : Command(row), m_id(row.arg(1)) {}

void AdvCommandUnlockEnding::Execute(novel::Engine&) {
    if (UserDataManager* store = Store()) store->advParam().endingId = m_id;
}

void AdvCommandSaveAndEndScenario::Execute(novel::Engine& engine) {
    if (UserDataManager* store = Store()) {
        // The order matters: the engine's values and the unlocks must be in the store before the
        // two saves write it out.
        store->GetAdvParamFromAdvEngine(engine);
        store->UnlockStill();
        store->UnlockEnding();
        store->UnlockStamp();
        store->Save(SaveDataType::Story);
        store->Save(SaveDataType::Unlock);
    }
    // Stands outside the store check so that the play ends even when there is nothing to save to.
    EndScenarioCommand::Execute(engine);
}

void AdvCommandStartCharacterSelect::Execute(novel::Engine& engine) {
    engine.SetCharacterSelect(true);
}

void AdvCommandEndCharacterSelect::Execute(novel::Engine& engine) {
    engine.SetCharacterSelect(false);
}

}  // namespace game
