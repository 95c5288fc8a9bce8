/*
 * Sorts the server's records by their key. Categories that may be restored are parsed, put into
 * the local store and saved one by one, while keys that name no category are set aside for the
 * timer. An entry that is unmanaged or cannot be parsed is logged and skipped, and the rest still
 * go through.
 */
#include "game/boot/ServerSaveDataRestore.h"

#include <string>
#include <vector>

#include "base/Log.h"
#include "game/net/CoreData.h"
#include "game/save/SaveDataType.h"
#include "game/save/UserDataManager.h"
#include "game/story/TimerManager.h"

namespace game {
namespace {

// A category outside this list keeps its local data; a new one needs a case here before server
// data can reach it.
bool IsRestored(SaveDataType type) {
    switch (type) {
        case SaveDataType::Name:
        case SaveDataType::Story:
        case SaveDataType::Time:
        case SaveDataType::Item:
        case SaveDataType::Unlock:
            return true;
        default:
            return false;
    }
}

void ReferSaveDataToLocal(UserDataManager& store, SaveDataType type, const std::string& value) {
    const std::string name(SaveDataTypeName(type));
    if (!IsRestored(type)) {
        base::Log::Warning("Serverunmanaged data = " + name);
        return;
    }
    auto json = base::ParseJson(CoreDataConverter::ConvertCoreValueToJSON(value),
                                "server save data " + name);
    if (!json) {
        base::Log::Error(json.error().message);
        return;
    }
    // A record the store does not take is not saved either.
    if (!store.SetRecordFromJson(type, *json)) return;
    if (type == SaveDataType::Story) {
        // Reads the label from the story record just loaded, so it has to follow
        // SetRecordFromJson.
        store.SetStartStoryLabel(store.storyData().nextStoryLabel, false);
    }
    store.Save(type);
}

}  // namespace

void ApplyServerSaveData(std::span<const wire::DbCore> cores) {
    UserDataManager* store = UserDataManager::instance();
    std::vector<const wire::DbCore*> others;
    for (const wire::DbCore& core : cores) {
        const auto type = SaveDataTypeFromName(core.secondKey);
        if (core.secondKey == "None" || core.secondKey == "Num") {
            // Constants of the type, but no categories.
            base::Log::Warning("Serverunmanaged data = " + core.secondKey);
        } else if (type && store) {
            ReferSaveDataToLocal(*store, *type, core.value);
        } else if (!type) {
            base::Log::Warning("Unknown SaveData Type = " + core.secondKey);
            others.push_back(&core);
        }
    }
    if (!TimerManager::exists()) return;
    // Runs after the loop, so a restored Time record is already in the store, wherever it stood in
    // the list.
    for (const wire::DbCore* core : others) {
        TimerManager::instance()->TrySetIntervalTimeLastPostDate(*core);
    }
}

}  // namespace game
